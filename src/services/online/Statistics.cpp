/*
 * Adds up the usage counts of the registered instances and sends them to a server, hourly by timer
 * and, after enough use, when the last instance leaves. fold() moves counts from an instance into
 * `totals`, and takeReport() empties `totals` into the query text, so a count goes out at most
 * once. setUser(), addInstance(), removeInstance() and timerCallback() take `mutex`; the helpers
 * rely on it being held.
 */
#include "services/online/Statistics.h"

#include "base/product/Product.h"
#include "framework/HostDetection.h"

#include <fmt/format.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <sys/utsname.h>

namespace Kivo {
namespace {

constexpr int reportIntervalMs = 3'600'000;
// Five minutes at 44100 samples a second, 13230000 in all; at 96000 that is reached after about
// 138 seconds.
constexpr uint64_t samplesWorthAClosingReport = 5 * 60 * 44100;
constexpr int closingTimeLimitMs = 1000; ///< the host is waiting

// Keeps a value from breaking up the query: "A & B" becomes "A%20%26%20B".
juce::String escape(const juce::String& value) {
    return juce::URL::addEscapeChars(value, true);
}

/// Such as "6.1.0-13-amd64": a kernel, unlike a distribution, has one version text everywhere.
juce::String kernelRelease() {
    utsname system{};
    return uname(&system) == 0 ? juce::String::fromUTF8(system.release) : juce::String();
}

juce::String baseQuery() {
    const auto format = juce::PluginHostType::getPluginLoadedAs();
    const bool isStandalone = format == juce::AudioProcessor::wrapperType_Standalone;
    const juce::String formatName = juce::AudioProcessor::getWrapperTypeDescription(format);

    juce::String query;
    query << "version=" << Product::version
          << "&type=" << (isStandalone ? "app" : formatName.toLowerCase())
          << "&os=linux&os-version=" << escape(kernelRelease()) << "&arch=x64";
    if (!isStandalone) {
        // Not the whole path, which can hold the user's name.
        query << "&host=" << escape(HostDetection::getHostProgram().getFileName());
        if (const auto version = HostDetection::getHostExecutableInfo(); version.isNotEmpty())
            query << "&hostversion=" << escape(version);
    }
    return query;
}

} // namespace

Statistics::Statistics(const juce::String& productName, const juce::String& serverUrl)
    : reportUrl(serverUrl.isEmpty() ? juce::String()
                                    : serverUrl + "/statistics/" + productName + "/") {}

void Statistics::setUser(uint32_t newUserId) {
    const std::scoped_lock lock(mutex);
    // Counts gathered while the id was 0 are discarded, not credited to the new user. A change
    // from 7 to 9 keeps them.
    if (std::exchange(userId, newUserId) == 0) {
        foldAll();
        totals = {};
    }
    restartTimer();
}

void Statistics::restartTimer() {
    if (canReport())
        startTimer(reportIntervalMs);
    else
        stopTimer();
}

void Statistics::addInstance(UsageCounters* counters) {
    const std::scoped_lock lock(mutex);
    // Only for the first instance, as starting a running timer again would put off the report that
    // is due.
    if (instances.empty())
        restartTimer();
    instances.push_back(counters);
}

void Statistics::removeInstance(UsageCounters* counters) {
    const std::scoped_lock lock(mutex);
    // Folded before the counters leave the list, so that their last counts still reach a report.
    fold(*counters);
    std::erase(instances, counters);
    if (!instances.empty())
        return;

    stopTimer();
    if (canReport() && totals.samples >= samplesWorthAClosingReport)
        downloads.downloadAndWait(reportUrl, takeReport(), {}, closingTimeLimitMs);
}

void Statistics::timerCallback() {
    const std::scoped_lock lock(mutex);
    foldAll();
    if (canReport())
        downloads.startDownload(reportUrl, takeReport());
}

void Statistics::fold(UsageCounters& counters) {
    // exchange() reads and clears in one step, so a count added meanwhile falls into this report
    // or the next.
    totals.notes += counters.notes.exchange(0);
    totals.samples += counters.samples.exchange(0);
    totals.presets += counters.presets.exchange(0);
}

void Statistics::foldAll() {
    for (auto* counters : instances)
        fold(*counters);
}

juce::String Statistics::takeReport() {
    const auto [notes, samples, presets] = std::exchange(totals, {});
    return baseQuery() + juce::String(fmt::format("&user={}&notes={}&samples={}&presets={}", userId,
                                                  notes, samples, presets));
}

} // namespace Kivo
