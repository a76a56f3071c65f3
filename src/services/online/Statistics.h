/// Reports how much the instrument is used to the account server: every hour, and when the last
/// instance closes. Nothing is sent without a server and a user. Instances come and go on the
/// host's threads; the timer runs on the message thread.
#pragma once

#include "services/online/DownloadManager.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Kivo {

/// One instance's counts since the last report. The audio thread may raise them.
struct UsageCounters {
    std::atomic<uint64_t> notes = 0;   ///< note-ons
    std::atomic<uint64_t> samples = 0; ///< frames processed, silent ones too
    std::atomic<uint64_t> presets = 0; ///< preset loads
};

class Statistics final : public juce::Timer {
public:
    /// `serverUrl` is the account server's base address, or empty when there is none.
    Statistics(const juce::String& productName, const juce::String& serverUrl);
    ~Statistics() override { stopTimer(); }

    /// 0 is no user. What was counted without one is not reported.
    void setUser(uint32_t newUserId);

    void addInstance(UsageCounters* counters);

    /// After five minutes of audio the last instance to leave sends a report, and waits for up to a
    /// second while it goes.
    void removeInstance(UsageCounters* counters);

    /// Sends the hourly report.
    void timerCallback() override;

private:
    struct Totals {
        uint64_t notes = 0, samples = 0, presets = 0;
    };

    // All under `mutex`.
    bool canReport() const { return userId != 0 && reportUrl.isNotEmpty(); }
    void restartTimer();
    void fold(UsageCounters& counters);
    void foldAll();
    juce::String takeReport();

    const juce::String reportUrl;

    std::mutex mutex;
    uint32_t userId = 0;
    std::vector<UsageCounters*> instances;
    Totals totals;

    DownloadManager downloads;
};

/// Whether the process runs translated on an Apple-silicon machine, which no Linux process does.
constexpr bool isRunningUnderRosetta() {
    return false;
}

} // namespace Kivo
