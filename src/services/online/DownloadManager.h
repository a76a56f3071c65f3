/// Runs HTTP requests, each on a thread of its own, and collects their replies in memory. Any
/// thread but the audio thread may start one or destroy the manager; completions, progress and
/// listeners belong to the message thread.
#pragma once

#include "services/online/CurlManager.h"
#include "services/online/Mailbox.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kivo {

class DownloadManager {
public:
    struct DownloadResult {
        juce::URL url;
        int downloadId = 0; ///< 0 for a blocking request
        juce::MemoryBlock data;
        /// Status 200 and a body that is whole and not empty. Who accepts 204 tests `httpCode`.
        bool ok = false;
        int httpCode = 0; ///< 0 when no reply came
        juce::StringPairArray responseHeaders;
        juce::String lastError; ///< empty unless the transfer itself failed
    };

    struct Listener {
        virtual ~Listener() = default;
        virtual void downloadsFinished() {}
        virtual void downloadProgress(const juce::URL&, juce::int64 /*received*/,
                                      juce::int64 /*total*/, juce::int64 /*sinceLast*/) {}
    };

    using Completion = std::function<void(const DownloadResult&)>;
    /// Called about once a second and at the end. An unknown total is the largest 64-bit number.
    using Progress =
        std::function<void(juce::int64 received, juce::int64 total, juce::int64 sinceLast)>;

    static constexpr size_t maxRunning = 100; ///< further requests wait their turn

    static constexpr int defaultConnectTimeoutMs = 30'000;

    explicit DownloadManager(int connectTimeoutMs = defaultConnectTimeoutMs);

    /// Cancels every request and joins its thread. No completion is called afterwards.
    ~DownloadManager();

    /// A request with a body is a POST. Each is tried once, and a failure is logged. Returns its
    /// id.
    int startDownload(const juce::URL& url, Completion completion = {}, Progress progress = {},
                      const juce::String& extraHeaders = {});
    int startDownload(const juce::String& url, const juce::String& postData,
                      Completion completion = {}, Progress progress = {},
                      const juce::String& extraHeaders = {});

    /// On the calling thread, for at most `timeLimitMs` unless that is 0.
    DownloadResult downloadAndWait(const juce::String& url, const juce::String& postData,
                                   const juce::String& extraHeaders = {},
                                   int timeLimitMs = 0) const;

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

private:
    class Download;

    void startQueuedDownloads();
    void finishDownload(int downloadId);

    const std::shared_ptr<CurlManager> curl = CurlManager::getInstance();
    const int connectTimeoutMs;
    juce::ListenerList<Listener> listeners;
    Mailbox mailbox;

    std::mutex mutex;
    int lastId = 0;
    std::vector<std::unique_ptr<Download>> downloads; ///< the running ones, then the queued
};

} // namespace Kivo
