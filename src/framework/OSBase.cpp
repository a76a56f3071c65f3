/*
 * Decides whether a later version is known and whether the user should hear of it now. A JSON
 * record in the product's data folder gives a version and a severity; the severity sets how long
 * to wait since the last notice, whose time is kept in the shared settings. The check for an
 * installed version reads the settings alone.
 */
#include "framework/OSBase.h"

#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "base/product/Version.h"
#include "base/text/Text.h"

namespace Kivo {
namespace {

bool isLaterThanThis(const juce::String& version) {
    return packVersion(version) > Product::packedVersion;
}

struct Reminder {
    const char* severity;
    double hours; ///< between two reminders of an update of this severity
};

constexpr Reminder reminders[] = {{"critical", 1.0}, {"high", 24.0}, {"medium", 7 * 24.0}};
constexpr double otherReminderHours = 30 * 24.0;

// The match is exact, so "low" and any unknown word get the 30 days.
juce::RelativeTime reminderInterval(const juce::String& severity) {
    for (const auto& reminder : reminders)
        if (severity == reminder.severity)
            return juce::RelativeTime::hours(reminder.hours);
    return juce::RelativeTime::hours(otherReminderHours);
}

} // namespace

std::optional<OSBase::VersionRecord> OSBase::readVersionFile() {
    const auto file =
        Paths::productDataFolder().getChildFile(juce::String("version_") + Product::id + ".json");
    const auto document = readJsonFile(file, JsonComments::refused);
    if (!document || !document->is_object())
        return std::nullopt;

    // Wrapping the defaults in Json lets a value of the wrong type come back as it is, for the
    // is_string checks to refuse. A missing version reads as the running one, which is not later.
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
    // After a "high" notice on Monday at 10:00 the next is due on Tuesday at 10:00. A stored time
    // that does not parse reads as the epoch, so the notice is due at once.
    if (now < lastNotice + reminderInterval(record->severity))
        return false;

    // Answering true uses up the notice: the time is saved at once, for later sessions too.
    settings.lastUpdateCheck = now.toISO8601(true).toStdString();
    settings.save();
    return true;
}

bool OSBase::isNewerVersionInstalled() const {
    return isLaterThanThis(framework->settings->getInstalledVersion());
}

} // namespace Kivo
