/// Configuration that other software places in the product data folder; the plug-in only reads it.
/// For the message thread and the thread that creates plug-in instances.
#pragma once

#include "base/files/JsonFile.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace Kivo {

class Config final : public JsonFile {
public:
    static std::shared_ptr<Config> getSharedInstance();

    /// Takes the folder that holds "config_l5.json", and loads it.
    void setFile(const juce::File& folder) override;
    void load() override;

    juce::String crashUrl; ///< where crash reports go; empty switches uploading off

    /// The account server's base address, without a final slash, and who the user is there. Unless
    /// both are set, nothing is ever sent to it.
    juce::String accountUrl;
    uint32_t userId = 0;

    /// The version server's base address, the maker's website (ending in "/") and the domain that
    /// messages name. An entry of the user menu whose address is empty is disabled.
    juce::String versionUrl, websiteUrl, webDomain;
};

} // namespace Kivo
