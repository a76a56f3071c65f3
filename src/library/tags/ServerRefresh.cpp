#include "library/tags/ServerRefresh.h"

#include "base/Logging.h"
#include "base/codec/Hashes.h"
#include "base/files/Files.h"

#include <nlohmann/json.hpp>

namespace Kivo {

void ServerRefresh::setIdentity(Identity newIdentity) {
    const std::scoped_lock lock(mutex);
    identity = std::move(newIdentity);
}

ServerRefresh::Identity ServerRefresh::getIdentity() const {
    const std::scoped_lock lock(mutex);
    return identity;
}

juce::String ServerRefresh::checksumOf(const juce::File& file) {
    constexpr size_t maxChecksummedSize = 64 * mebibyte;
    std::array<uint8_t, 16> digest{};
    if (const auto content = readFile(file, maxChecksummedSize); content.ok())
        digest = md5(*content);
    return juce::String::toHexString(digest.data(), int(digest.size()), 0);
}

void ServerRefresh::refreshTags(const juce::File& tagsFile, std::function<void()> replaced) {
    const auto who = getIdentity();
    const auto body = "user=" + juce::String(who.userId) + "&family=" + who.family +
                      "&checksum=" + checksumOf(tagsFile);
    refresh("/tags/", body, tagsFile, Body::any, std::move(replaced));
}

void ServerRefresh::refreshContentProperties(const juce::File& propertiesFile,
                                             std::function<void()> replaced) {
    const auto who = getIdentity();
    const auto body = "user=" + juce::String(who.userId) + "&family=" + who.family +
                      "&version=" + who.version.substring(1) +
                      "&checksum=" + checksumOf(propertiesFile);
    refresh("/properties/", body, propertiesFile, Body::json, std::move(replaced));
}

void ServerRefresh::refresh(const char* path, const juce::String& postData,
                            const juce::File& target, Body body, std::function<void()> replaced) {
    const auto who = getIdentity();
    if (who.accountUrl.isEmpty() || who.userId == 0 || target == juce::File())
        return;

    downloads.startDownload(
        who.accountUrl + path, postData,
        [target, body, replaced = std::move(replaced)](const DownloadManager::DownloadResult& r) {
            if (!r.ok)
                return;
            const std::string_view content(static_cast<const char*>(r.data.getData()),
                                           r.data.getSize());
            if (body == Body::json && !nlohmann::json::accept(content, true)) {
                Logging::log("The server sent a damaged " + target.getFileName(), LogLevel::error);
                return;
            }
            if (const auto written = writeFileSafely(target, content); !written) {
                Logging::log("Could not save " + target.getFullPathName() + ": " + written.error(),
                             LogLevel::error);
                return;
            }
            if (replaced)
                replaced();
        });
}

} // namespace Kivo
