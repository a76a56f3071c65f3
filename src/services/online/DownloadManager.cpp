/*
 * Gives each request a worker thread that gathers the reply in memory and reports back through the
 * mailbox. startDownload() appends a Download to the list, whose first `maxRunning` entries run.
 * The worker calls tryDownload() and posts its outcome; finishDownload() then removes the entry on
 * the message thread and lets the next one start. `mutex` guards the list and `lastId`, while a
 * Download's result belongs to its worker until the completion is posted.
 */
#include "services/online/DownloadManager.h"

#include "base/Logging.h"
#include "services/online/CurlInputStream.h"

#include <limits>

namespace Kivo {
namespace {

using DownloadResult = DownloadManager::DownloadResult;

constexpr int httpOk = 200;
constexpr int httpNoContent = 204;
constexpr int blockSize = 128'000;
constexpr juce::uint32 progressIntervalMs = 1000;
constexpr int noTimeLimit = -1;

using BlockCallback = std::function<void(juce::int64 received, juce::int64 total, bool isLast)>;

DownloadResult tryDownload(const juce::URL& url, HttpOptions options,
                           const BlockCallback& afterBlock = {}) {
    options.usePost = !url.getPostDataAsMemoryBlock().isEmpty();
    CurlInputStream stream(url, options);
    // Connects too, so the status and headers read below are there.
    const auto announced = stream.getTotalLength();
    const auto total = announced >= 0 ? announced : std::numeric_limits<juce::int64>::max();

    DownloadResult result{.url = url,
                          .httpCode = stream.getStatusCode(),
                          .responseHeaders = stream.getResponseHeaders()};
    {
        // The inner scope matters: the stream allocates ahead and trims `result.data` to its real
        // size only when it is destroyed.
        juce::MemoryOutputStream body(result.data, false);
        const juce::HeapBlock<char> block(blockSize);
        while (!stream.isExhausted()) {
            body.write(block, static_cast<size_t>(stream.read(block, blockSize)));
            if (afterBlock)
                afterBlock(stream.getPosition(), total, stream.isExhausted());
        }
    }

    // Without an announced length, the absence of an error is all there is to go by.
    const bool isWhole = !stream.hasError() && (announced < 0 || stream.getPosition() == announced);
    result.ok = result.httpCode == httpOk && isWhole && !result.data.isEmpty();
    result.lastError = stream.getErrorText();
    if (!result.ok && result.httpCode != httpNoContent && !options.stopToken.stop_requested())
        Logging::log("Failed to download: " + url.toString(false) + " " + result.lastError,
                     LogLevel::error);
    return result;
}

} // namespace

class DownloadManager::Download final : private juce::Thread {
public:
    struct Request {
        int id;
        juce::URL url;
        juce::String extraHeaders;
        Completion completion;
        Progress progress;
    };

    Download(DownloadManager& owner, Request newRequest)
        : Thread("DownloadManager::Download"), manager(owner), request(std::move(newRequest)) {}

    // Waits without limit, so a running request should be cancelled beforehand or be at its end.
    // One that never started does not wait.
    ~Download() override { waitForThreadToExit(noTimeLimit); }

    int getId() const { return request.id; }
    void cancel() { stop.request_stop(); }

    // Called again for running requests whenever the list changes. The flag, unlike a test for a
    // running thread, also keeps a finished one from starting anew.
    void startOnce() {
        if (!std::exchange(started, true))
            startThread(Priority::low);
    }

private:
    void run() override {
        lastReportTime = juce::Time::getMillisecondCounter();
        result = tryDownload(request.url,
                             {.extraHeaders = request.extraHeaders,
                              .connectTimeOutMs = manager.connectTimeoutMs,
                              .stopToken = stop.get_token()},
                             std::bind_front(&Download::updateProgress, this));
        result.downloadId = request.id;

        // One message for each call out, as whoever is called may destroy the manager.
        const auto size = static_cast<juce::int64>(result.data.getSize());
        postToListeners(size, size, 0);
        if (request.completion)
            manager.mailbox.post([this] {
                // The callback and the result move into locals first, as the completion may
                // destroy the manager and with it this Download.
                const auto completion = request.completion;
                completion(DownloadResult(std::move(result)));
            });
        // Has to be posted last, since it frees this object, which the completion message still
        // uses.
        manager.mailbox.post([&owner = manager, id = request.id] { owner.finishDownload(id); });
    }

    void updateProgress(juce::int64 received, juce::int64 total, bool isLast) {
        const auto now = juce::Time::getMillisecondCounter();
        // The unsigned difference stays right when the millisecond counter wraps. The last block
        // does not wait for the interval.
        if (!request.progress || (!isLast && now - lastReportTime < progressIntervalMs))
            return;

        lastReportTime = now;
        // If 256000 bytes were reported and 640000 have now arrived, 384000 is passed on as new.
        // When nothing is new, nothing is posted.
        if (const auto sinceLast = received - std::exchange(reported, received); sinceLast > 0) {
            postToListeners(received, total, sinceLast);
            manager.mailbox.post(std::bind_front(request.progress, received, total, sinceLast));
        }
    }

    void postToListeners(juce::int64 received, juce::int64 total, juce::int64 sinceLast) const {
        manager.mailbox.post([&owner = manager, url = request.url, received, total, sinceLast] {
            owner.listeners.call(&DownloadManager::Listener::downloadProgress, url, received, total,
                                 sinceLast);
        });
    }

    DownloadManager& manager;
    const Request request;
    std::stop_source stop;
    bool started = false;

    DownloadResult result;
    juce::uint32 lastReportTime = 0;
    juce::int64 reported = 0;
};

DownloadManager::DownloadManager(int timeoutMs) : connectTimeoutMs(timeoutMs) {}

DownloadManager::~DownloadManager() {
    // Closed first, so that no message touches what is torn down next. All requests are cancelled
    // before any is joined, so that they end side by side instead of one after another.
    mailbox.close();
    for (const auto& download : downloads)
        download->cancel();
    downloads.clear();
}

int DownloadManager::startDownload(const juce::URL& url, Completion completion, Progress progress,
                                   const juce::String& extraHeaders) {
    const std::scoped_lock lock(mutex);
    downloads.push_back(std::make_unique<Download>(
        *this, Download::Request{++lastId, url, extraHeaders, std::move(completion),
                                 std::move(progress)}));
    startQueuedDownloads();
    return lastId;
}

int DownloadManager::startDownload(const juce::String& url, const juce::String& postData,
                                   Completion completion, Progress progress,
                                   const juce::String& extraHeaders) {
    return startDownload(juce::URL(url).withPOSTData(postData), std::move(completion),
                         std::move(progress), extraHeaders);
}

DownloadResult DownloadManager::downloadAndWait(const juce::String& url,
                                                const juce::String& postData,
                                                const juce::String& extraHeaders,
                                                int timeLimitMs) const {
    return tryDownload(juce::URL(url).withPOSTData(postData), {.extraHeaders = extraHeaders,
                                                               .connectTimeOutMs = connectTimeoutMs,
                                                               .timeLimitMs = timeLimitMs});
}

// Expects `mutex` to be held. With 150 requests, entries 0 to 99 run; once one of them is erased,
// the former entry 100 moves to place 99 and starts.
void DownloadManager::startQueuedDownloads() {
    for (size_t i = 0; i < std::min(downloads.size(), maxRunning); ++i)
        downloads[i]->startOnce();
}

void DownloadManager::finishDownload(int downloadId) {
    std::unique_lock lock(mutex);
    // The search succeeds, as an entry leaves the list only here or in the destructor, which
    // closes the mailbox first.
    const auto place = std::ranges::find(downloads, downloadId, &Download::getId);
    // Freed last and outside the lock, as its callbacks may be all that keeps our owner alive.
    const auto finished = std::move(*place);
    downloads.erase(place);
    startQueuedDownloads();
    // Noted under the lock, as another thread may add a request as soon as it is released.
    const bool wasLast = downloads.empty();
    lock.unlock();

    if (wasLast)
        listeners.call(&Listener::downloadsFinished);
}

} // namespace Kivo
