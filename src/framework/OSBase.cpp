#include "framework/OSBase.h"

#include "base/Paths.h"
#include "base/Product.h"
#include "base/Text.h"
#include "base/Version.h"

namespace Kivo {
namespace {

bool isLaterThanThis(const juce::String& version) {
    return packVersion(version) > Product::packedVersion;
}

juce::RelativeTime reminderInterval(const juce::String& severity) {
    if (severity == "critical")
        return juce::RelativeTime::hours(1);
    if (severity == "high")
        return juce::RelativeTime::days(1);
    return juce::RelativeTime::days(severity == "medium" ? 7 : 30);
}

} // namespace

std::optional<OSBase::VersionRecord> OSBase::readVersionFile() {
    const auto file =
        Paths::productDataFolder().getChildFile(juce::String("version_") + Product::id + ".json");
    const auto document = readJsonFile(file, JsonComments::refused);
    if (!document || !document->is_object())
        return std::nullopt;

    const auto version = document->value("version", Json(Product::version));
    const auto severity = document->value("severity", Json("low"));
    if (!version.is_string() || !severity.is_string())
        return std::nullopt;

    VersionRecord record{decodeText(version.get<std::string>()),
                         decodeText(severity.get<std::string>())};
    if (!isLaterThanThis(record.version))
        return std::nullopt;
    return record;
}

bool OSBase::isUpdateNoticeDue(juce::Time now) {
    const auto record = readVersionFile();
    if (!record)
        return false;

    auto& settings = *framework->settings;
    const auto lastNotice = juce::Time::fromISO8601(decodeText(settings.lastUpdateCheck));
    if (now < lastNotice + reminderInterval(record->severity))
        return false;

    settings.lastUpdateCheck = now.toISO8601(true).toStdString();
    settings.save();
    return true;
}

bool OSBase::isNewerVersionInstalled() const {
    return isLaterThanThis(framework->settings->getInstalledVersion());
}

} // namespace Kivo
