/// Zips and uploads the crash reports in the product data folder's "DiagnosticReports" that concern
/// this plug-in. Set up and started on the message thread; it works on a thread of its own.
#pragma once

#include "services/online/Mailbox.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <stop_token>

namespace Kivo {

class CrashReporter final : private juce::Thread, private juce::Timer {
public:
    /// `newest` is the creation time of the newest report that has been uploaded.
    using Completion = std::function<void(bool success, juce::Time newest)>;

    CrashReporter() : Thread("CrashReporter") {}

    /// Cancels an upload and joins the thread. No completion is called afterwards.
    ~CrashReporter() override;

    /// With user id 0 every upload fails before anything is sent.
    void setup(const juce::String& productVersion, const juce::String& productBundleId,
               uint32_t user, const juce::String& url);

    bool hasPendingReports(juce::Time since) const { return !findReports(since).isEmpty(); }

    /// After the delay, uploads what was created later than `lastUploadTime`, up to the first
    /// failure, and then calls `onDone` on the message thread.
    void start(int delayMs, juce::Time lastUploadTime, Completion onDone);

private:
    void timerCallback() override;
    void run() override;

    juce::Array<juce::File> findReports(juce::Time since) const;
    bool uploadReport(const juce::File& report) const;

    juce::String version, bundleId, uploadUrl;
    uint32_t userId = 0;
    juce::Time lastUpload;
    Completion completion;

    std::stop_source stop;
    Mailbox mailbox;
};

} // namespace Kivo
