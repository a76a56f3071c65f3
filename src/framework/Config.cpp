/*
 * Finds the product's JSON file in a given folder and copies its entries into plain fields,
 * bringing the addresses into one form; missing entries become empty or 0.
 */
#include "framework/Config.h"

#include "base/SharedInstance.h"
#include "base/files/Paths.h"
#include "base/product/Product.h"

namespace Kivo {

std::shared_ptr<Config> Config::getSharedInstance() {
    return sharedInstance<Config>();
}

void Config::setFile(const juce::File& folder) {
    const auto name = "config_" + juce::String(Product::id) + ".json";
    JsonFile::setFile(childInside(folder, name).value_or(juce::File()));
}

void Config::load() {
    JsonFile::load();
    crashUrl = getString("/crash/url", {});
    // Takes off every slash at the end, not just one.
    accountUrl = getString("/account/url", {}).trimCharactersAtEnd("/");
    userId = static_cast<uint32_t>(getInt64("/account/user-id", 0));
    versionUrl = getString("/version/url", {}).trimCharactersAtEnd("/");
    websiteUrl = getString("/website/url", {});
    // An empty address must stay empty, since that is what disables its menu entry.
    if (websiteUrl.isNotEmpty() && !websiteUrl.endsWithChar('/'))
        websiteUrl << "/";
    webDomain = getString("/website/domain", {});
}

} // namespace Kivo
