/*
 * Checks when usage reports are sent and what they contain, with a test server recording each
 * body. Instances register their counters, and the statistics object reports what was added since
 * the last report: hourly while a user is set, and once more when the last instance closes. The
 * hourly report is sent in the background and needs the message loop pumped, while the closing one
 * is finished when the last removal returns. A final test covers the time counted per editor page.
 */
#include "services/Telemetry.h"
#include "services/online/Statistics.h"
#include "support/HttpServer.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {
namespace {

using namespace test;

// 300 seconds at 44,100 samples per second.
constexpr uint64_t fiveMinutes = 13'230'000;

// One complete session. The samples are added while the instance is registered, since only growth
// after that counts, and removing the only instance triggers the closing report and stops the
// timer.
void playAndClose(const juce::String& serverUrl, uint32_t user, uint64_t samples) {
    Statistics statistics("l5", serverUrl);
    UsageCounters counters;
    statistics.setUser(user);
    statistics.addInstance(&counters);
    counters.samples = samples;
    statistics.removeInstance(&counters);
    EXPECT_FALSE(statistics.isTimerRunning());
}

TEST(Statistics, TheHourlyReportCoversOpenAndClosedInstancesOnce) {
    const HttpServer server;
    Statistics statistics("l5", server.url());
    UsageCounters first, second;
    statistics.addInstance(&first);
    statistics.addInstance(&second);
    second.notes = 1000; // before there is a user
    EXPECT_FALSE(statistics.isTimerRunning());
    // This id is above 2,147,483,647, so it would turn negative in a signed 32-bit integer.
    // Setting the user also starts the count: the 1000 notes from before do not appear in the
    // report.
    statistics.setUser(4'000'000'000);
    EXPECT_EQ(statistics.getTimerInterval(), 3'600'000);

    first.notes += 3;
    first.samples += fiveMinutes;
    second.notes += 4;
    second.presets += 2;
    // The closed instance's share must be kept for the next report: 3 notes from it and 4 from the
    // open one give notes=7.
    statistics.removeInstance(&first);
    for (const size_t hour : {1u, 2u}) {
        // Called directly to avoid waiting an hour. The second call must report zeros, as the
        // first has already covered everything.
        statistics.timerCallback();
        ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == hour; }));
    }

    const auto requests = server.requests();
    EXPECT_EQ(requests[0].method + requests[0].target, "POST/statistics/l5/");
    EXPECT_THAT(requests[0].body,
                testing::EndsWith("&user=4000000000&notes=7&samples=13230000&presets=2"));
    EXPECT_THAT(requests[1].body, testing::EndsWith("&notes=0&samples=0&presets=0"));
}

TEST(Statistics, TheClosingReportNeedsAUserAndFiveMinutesOfAudio) {
    const HttpServer server;
    playAndClose(server.url(), 0, fiveMinutes);
    // One sample short of the limit.
    playAndClose(server.url(), 7, fiveMinutes - 1);
    EXPECT_TRUE(server.requests().empty());

    using Processor = juce::AudioProcessor;
    // The format is read from a process-wide variable, which the scoped setter puts back after
    // each pass. The standalone app has no host, so its report lacks that field.
    for (const auto format : {Processor::wrapperType_VST3, Processor::wrapperType_Standalone}) {
        const juce::ScopedValueSetter loadedAs(
            juce::PluginHostType::jucePlugInClientCurrentWrapperType, format);
        playAndClose(server.url(), 7, fiveMinutes);
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The kernel's release, as the system files give it.
    const auto kernel = juce::File("/proc/sys/kernel/osrelease").loadFileAsString().trim();
    const auto osVersion = juce::URL::addEscapeChars(kernel, true).toStdString();
    ASSERT_FALSE(osVersion.empty());
    const std::string system = "&os=linux&os-version=" + osVersion + "&arch=x64";
    const std::string counts = "&user=7&notes=0&samples=13230000&presets=0";
    EXPECT_EQ(requests[0].body,
              "version=5.1.6&type=vst3" + system + "&host=services_tests" + counts);
    EXPECT_EQ(requests[1].body, "version=5.1.6&type=app" + system + counts);
}

TEST(Statistics, AStalledServerDoesNotHoldUpClosing) {
    // The host waits while the last instance closes, so the closing report has a second.
    constexpr auto closingLimit = std::chrono::milliseconds(1000);
    const HttpServer server({.delivery = HttpReply::Delivery::silent});
    const auto start = std::chrono::steady_clock::now();
    playAndClose(server.url(), 7, fiveMinutes);
    const auto took = std::chrono::steady_clock::now() - start;
    // It gives a slow server its second, then gives up on one that would never answer; the
    // bound leaves a loaded machine room, and a wait for that server would never end.
    EXPECT_GE(took, closingLimit - std::chrono::milliseconds(50));
    // With a limit of one second, closing must take between 0.95 and 10 seconds.
    EXPECT_LT(took, 10 * closingLimit);
}

TEST(Telemetry, TimeGoesToTheSelectedPage) {
    juce::Component editor;
    Telemetry telemetry;
    TelemetryEditor counter(editor, telemetry);
    counter.setCounterIndex(5);
    counter.setIntervalSeconds(1);
    // The count grows through the message loop, so the wait has to pump it. Page 5 was chosen
    // beforehand, and the default page 0 must stay at zero.
    EXPECT_TRUE(pumpUntil([&] { return telemetry.activeSeconds[5] > 0; }));
    EXPECT_EQ(telemetry.activeSeconds[0], 0u);
}

} // namespace
} // namespace Kivo
