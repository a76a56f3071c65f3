// The front panel's alarm while it sleeps: it rings once when it is due, not when it was stopped
// or set anew, and its rings wake no thread but the message thread.
#include "ui/editor/base/RestAlarm.h"
#include "support/MessageLoop.h"
#include "support/ThreadWakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(RestAlarm, RingsOnceWhenDueAndNotOnceStoppedOrSetAnew) {
    int rings = 0;
    Clock::time_point rang;
    RestAlarm alarm([&] {
        ++rings;
        rang = Clock::now();
    });

    const auto set = Clock::now();
    alarm.start(30);
    EXPECT_TRUE(alarm.isRunning());
    EXPECT_EQ(alarm.getInterval(), 30);
    ASSERT_TRUE(pumpUntil([&] { return rings == 1; }));
    EXPECT_GE(rang - set, 30ms);
    EXPECT_FALSE(alarm.isRunning());
    pumpMessages(100);
    EXPECT_EQ(rings, 1) << "once";

    alarm.start(20);
    alarm.stop();
    EXPECT_FALSE(alarm.isRunning());
    pumpMessages(100);
    EXPECT_EQ(rings, 1) << "stopped";

    // Due and not yet heard when it is set anew: only the new time rings.
    alarm.start(1);
    std::this_thread::sleep_for(10ms);
    const auto again = Clock::now();
    alarm.start(60);
    ASSERT_TRUE(pumpUntil([&] { return rings == 2; }));
    EXPECT_GE(rang - again, 60ms);
    pumpMessages(100);
    EXPECT_EQ(rings, 2);
}

TEST(RestAlarm, ItsRingsWakeNoOtherThread) {
    // A timer of the framework would wake its timer thread two or three times for each ring. A
    // plug-in's editor, and its alarm with it, may be made before its host hands it the thread
    // of its messages: its rings wake no other thread either.
    constexpr int ringsWatched = 40, mostOtherWakes = 20;
    for (const bool madeOnAnotherThread : {false, true}) {
        SCOPED_TRACE(madeOnAnotherThread ? "made on another thread" : "made on the message thread");
        int rings = 0;
        std::unique_ptr<RestAlarm> alarm;
        const auto ring = [&] {
            if (++rings < ringsWatched)
                alarm->start(5);
        };
        if (madeOnAnotherThread)
            std::thread([&] { alarm = std::make_unique<RestAlarm>(ring); }).join();
        else
            alarm = std::make_unique<RestAlarm>(ring);
        pumpMessages(200);
        const auto before = wakesOfOtherThreads();
        alarm->start(5);
        ASSERT_TRUE(pumpUntil([&] { return rings == ringsWatched; }));
        EXPECT_LE(wakesOfOtherThreads() - before, mostOtherWakes);
    }
}

} // namespace
} // namespace Kivo::test
