/// Asks the account server for newer tag and content-property files and puts them in place. Started
/// on any thread but the audio thread; replies are handled on the message thread.
#pragma once

#include "services/online/DownloadManager.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>

namespace Kivo {

class ServerRefresh {
public:
    /// Who asks. Without an address or a user nothing is sent.
    struct Identity {
        juce::String accountUrl; ///< without a final slash
        uint32_t userId = 0;
        juce::String family;  ///< the product name in lower case
        juce::String version; ///< the product tag, such as "l5"
    };

    void setIdentity(Identity identity);
    Identity getIdentity() const;

    /// Each posts the checksum of the file it has and, when the reply is whole, replaces the file
    /// with it and calls `replaced`.
    void refreshTags(const juce::File& tagsFile, std::function<void()> replaced);
    void refreshContentProperties(const juce::File& propertiesFile, std::function<void()> replaced);

    /// 32 lower-case hexadecimal digits; zeros for a file that cannot be read.
    static juce::String checksumOf(const juce::File& file);

private:
    enum class Body { any, json };

    void refresh(const char* path, const juce::String& postData, const juce::File& target,
                 Body body, std::function<void()> replaced);

    mutable std::mutex mutex;
    Identity identity;
    DownloadManager downloads;
};

} // namespace Kivo
