/*
 * Exercises the download manager against a test server that can reply in full, break off, stall or
 * stay silent. Downloads run in the background while callbacks arrive on the message thread, so a
 * test sees a callback only after it pumps messages. Several tests use this by holding the pump
 * back to destroy the manager at a chosen moment. The blocking call is checked through its result
 * and the captured error log.
 */
#include "services/online/DownloadManager.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using namespace test;
using enum HttpReply::Delivery;
using DownloadResult = DownloadManager::DownloadResult;

TEST(DownloadManager, OnlyAWholeReplyWithStatus200IsOk) {
    const struct {
        HttpReply reply;
        bool ok, logged;
        const char* data;
    } cases[] = {
        {{200, "tags"}, true, false, "tags"},
        {{200, "tags", chunked}, true, false, "tags"},
        {{200, "tags", cutOff}, false, true, "ta"},
        {{200, "tags", cutOffChunks}, false, true, "ta"},
        {{200, ""}, false, true, ""},
        {{204, ""}, false, false, ""},
        {{404, "not here"}, false, true, "not here"},
    };
    for (const auto& [reply, ok, logged, data] : cases) {
        SCOPED_TRACE(testing::Message() << reply.status << ", delivery " << int(reply.delivery));
        const HttpServer server(reply);
        const LogCapture log;
        const auto result = DownloadManager().downloadAndWait(server.url("/tags/?key=1"), {});

        EXPECT_EQ(result.ok, ok);
        EXPECT_EQ(result.httpCode, reply.status);
        EXPECT_EQ(result.data.toString(), data);
        // Only a transfer that broke off sets an error text. A 404 whose body arrived whole leaves
        // it empty, and the status tells the story.
        EXPECT_EQ(result.lastError.isEmpty(), reply.body == data);
        // The request had the query ?key=1, but the expected log line has the address without it.
        const auto line = "Failed to download: " + server.url("/tags/ ") + result.lastError;
        // The vector holds one copy of the line or none, so an extra log entry also fails the
        // test.
        EXPECT_EQ(log.errors(), std::vector(logged ? 1 : 0, line.toStdString()));
    }
}

TEST(DownloadManager, RefusesASelfSignedCertificate) {
    const SelfSignedServer server;
    const auto result = DownloadManager().downloadAndWait(server.url("/"), {});
    EXPECT_FALSE(result.ok);
    // The connection ends before any HTTP reply, so there is no status to give.
    EXPECT_EQ(result.httpCode, 0);
    EXPECT_THAT(result.lastError.toStdString(), testing::EndsWith(" [60]")); // not verified
}

TEST(DownloadManager, ReportsOnTheMessageThreadInOrder) {
    struct Recorder : DownloadManager::Listener {
        void note(const juce::String& event) {
            EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
            events.add(event);
        }
        void downloadsFinished() override { note("all finished"); }
        void downloadProgress(const juce::URL&, juce::int64, juce::int64,
                              juce::int64 sinceLast) override {
            note("listener +" + juce::String(sinceLast));
        }
        juce::StringArray events;
    } recorder;

    const HttpServer server({.body = "reply"});
    DownloadManager manager;
    manager.addListener(&recorder);
    // The download starts on another thread, which is joined before any messages are pumped.
    // Events noted on the message thread therefore show that the manager moved them there.
    std::jthread([&] {
        const auto done = [&](const DownloadResult& result) {
            recorder.note(result.data.toString() + " " + juce::String(result.downloadId));
        };
        const auto progress = [&](juce::int64 received, juce::int64 total, juce::int64) {
            recorder.note(juce::String(received) + " of " + juce::String(total));
        };
        EXPECT_EQ(manager.startDownload(server.url(), "a=1", done, progress, "Key: k"), 1);
    }).join();

    ASSERT_TRUE(pumpUntil([&] { return recorder.events.contains("all finished"); }));
    // The listener hears of progress before the download's own callback. A last report of zero new
    // bytes goes to the listener alone, then come the completion and the end of all downloads.
    EXPECT_EQ(recorder.events,
              juce::StringArray("listener +5", "5 of 5", "listener +0", "reply 1", "all finished"));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method + " " + request.body, "POST a=1");
    EXPECT_EQ(request.headers["Key"], "k");
}

TEST(DownloadManager, RequestsBeyondAHundredWaitTheirTurn) {
    HttpServer server({.delivery = silent});
    DownloadManager manager;
    for (int i = 1; i <= 101; ++i)
        manager.startDownload(server.url("/" + juce::String(i)), juce::String());

    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() >= 100; }));
    // The extra pumping gives request 101 time to show up if the limit did not hold.
    pumpMessages(30);
    EXPECT_EQ(server.requests().size(), 100u);

    // Dropping the open connections ends those downloads and frees a place for the one in the
    // queue.
    server.hangUp();
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 101; }));
    EXPECT_EQ(server.requests().back().target, "/101");
}

TEST(DownloadManager, DestructionCancelsAtOnceAndCallsNobody) {
    // The three cases destroy the manager before any answer, in the middle of one, and after a
    // whole one whose completion still waits for the message thread.
    for (const auto delivery : {silent, stalled, whole}) {
        const HttpServer server({.body = "tags", .delivery = delivery});
        auto manager = std::make_unique<DownloadManager>();
        manager->startDownload(juce::URL(server.url()), [](const auto&) { ADD_FAILURE(); });
        // This waits by sleeping, because pumping could deliver the completion before the manager
        // is gone.
        while (server.requests().empty())
            juce::Thread::sleep(1);
        // Time for the whole reply to arrive, so that its completion is already due.
        juce::Thread::sleep(20);

        const auto start = std::chrono::steady_clock::now();
        manager.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        pumpMessages();
    }
}

TEST(DownloadManager, ACompletionMayDestroyTheManager) {
    const HttpServer server;
    auto manager = std::make_unique<DownloadManager>();
    manager->startDownload(juce::URL(server.url()), [&](const DownloadResult& result) {
        manager.reset();
        // The result is read after the manager's destruction, so it must not live inside the
        // manager.
        EXPECT_EQ(result.data.toString(), "ok");
    });
    EXPECT_TRUE(pumpUntil([&] { return manager == nullptr; }));
    // Anything still queued for the destroyed manager would run here.
    pumpMessages();
}

} // namespace
} // namespace Kivo
