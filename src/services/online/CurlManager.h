/// Keeps libcurl's process-wide state alive for as long as anybody holds it. For any thread but the
/// audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace Kivo {

class CurlManager {
public:
    CurlManager();
    ~CurlManager();

    static std::shared_ptr<CurlManager> getInstance();

    JUCE_DECLARE_NON_COPYABLE(CurlManager)
};

/// Such as "curl 7.88.1".
juce::String getCurlVersionString();

} // namespace Kivo
