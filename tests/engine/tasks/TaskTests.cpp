/*
 * Drives the task queue by offering it steps from the message side and the audio side, and counts
 * in shared atomics which steps ran. Each step of a task names the side that must run the next
 * one, so an offer from the other side is refused. Further tests leave the steps to the watchdog,
 * which takes over for a side that has fallen silent, and check what the event queue delivers to
 * its listener.
 */
#include "engine/tasks/CoopWatchdog.h"
#include "engine/tasks/EventFIFO.h"
#include "framework/parameters/HostParameters.h"
#include "support/AllocationGuard.h"
#include "support/MessageLoop.h"
#include "support/ThreadWakes.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace Kivo::test {
namespace {

using Side = CoopTask::Side;
using testing::ElementsAre;

/// Runs on the message side, the audio side, and the message side again.
struct Relay : CoopTask {
    Relay(std::atomic<int>& stepsRun, int target) : CoopTask(target), stepsRun(stepsRun) {}

    // The count before the increment must equal the index, so a skipped or repeated step fails.
    // Steps 0, 1 and 2 return audio, message and finished, which leaves a completed task's counter
    // at 3.
    Side step(int stepIndex) override {
        EXPECT_EQ(stepsRun++, stepIndex);
        return std::array{Side::audio, Side::message, Side::finished}[stepIndex];
    }

    std::atomic<int>& stepsRun;
};

// Differs from Relay in its type alone, to show that the type decides what is replaced.
struct OtherRelay : Relay {
    using Relay::Relay;
};

struct CoopTasks : testing::Test {
    template <typename Task = Relay>
    void add(int counter, int target = 0) {
        // The flag lets the new task replace a waiting one of the same type and target.
        queue.add(std::make_unique<Task>(stepsRun[counter], target), true);
    }

    Mora engine{lumarPluginInfo};
    std::array<std::atomic<int>, 6> stepsRun{};
    // Declared after the engine and the counters, so it is destroyed first, while the references
    // it and its tasks hold are still valid.
    CoopTaskQueue queue{engine};
};

TEST_F(CoopTasks, TakeTurnsAndTheAudioSideYieldsToTheEngineLock) {
    EXPECT_FALSE(queue.runStepBlocking());
    add(0);
    // The first step belongs to the message side, so the audio side gets nothing yet.
    EXPECT_FALSE(queue.runStep(Side::audio));
    EXPECT_TRUE(queue.runStepBlocking());
    EXPECT_FALSE(queue.runStep(Side::message));
    {
        // This thread keeps the lock while another offers the audio step. The offer has to return
        // false at once: if it waited for the lock, get() would never return.
        const Mora::ShortLock held(engine);
        EXPECT_FALSE(
            std::async(std::launch::async, [&] { return queue.runStep(Side::audio); }).get());
    }

    const AllocationGuard guard;
    EXPECT_TRUE(queue.runStep(Side::audio));
    EXPECT_EQ(guard.count(), 0);
    EXPECT_TRUE(queue.runStep(Side::message));
    EXPECT_FALSE(queue.runStepBlocking());
}

TEST_F(CoopTasks, ReplaceOnlyAWaitingTaskOfTheSameTypeAndTarget) {
    add(0);
    // Starts task 0, so it no longer waits and add(1) cannot replace it. Task 2 then replaces task
    // 1, while tasks 3 and 4 differ in target or type and stay. Counter 5 is never used.
    queue.runStep(Side::message);
    add(1);
    add(2);
    add(3, 7);
    add<OtherRelay>(4, 7);
    while (queue.runStep(Side::audio) || queue.runStep(Side::message)) {
    }
    EXPECT_THAT(std::vector<int>(stepsRun.begin(), stepsRun.end()), ElementsAre(3, 0, 3, 3, 3, 0));
}

TEST_F(CoopTasks, RunEachStepOnceWhenSeveralThreadsOffer) {
    std::vector<std::atomic<int>> counters(200);
    const auto work = [&](Side side) {
        // The loops end with the last task, so the check below also relies on the tasks finishing
        // in the order they were added.
        while (counters.back() < 3)
            if (!queue.runStep(side))
                std::this_thread::yield();
    };
    // Declared after the counters, so the threads are joined before the counters go.
    const std::jthread a(work, Side::audio), b(work, Side::audio), c(work, Side::message);
    for (auto& counter : counters)
        queue.add(std::make_unique<Relay>(counter, 0), false);
    work(Side::message);
    EXPECT_THAT(std::vector<int>(counters.begin(), counters.end()), testing::Each(3));
}

TEST_F(CoopTasks, AreFinishedByTheWatchdogWhenBothSidesFallSilent) {
    const CoopWatchdog watchdog(queue);
    add(0);
    // Runs step 0 only. Nobody offers the other two, so the watchdog has to bring the count to 3.
    queue.runStepBlocking();
    EXPECT_TRUE(pumpUntil([&] { return stepsRun[0] == 3; }));
}

TEST_F(CoopTasks, TheWatchdogSleepsWithoutATaskAndSparesASideThatLives) {
    using namespace std::chrono_literals;
    CoopWatchdog watchdog(queue);
    // Lets the thread's start pass, so that its wakes are not counted.
    std::this_thread::sleep_for(50ms);
    const auto before = wakesOfThreadsNamed("CoopWatchdog");
    std::this_thread::sleep_for(600ms);
    // It used to look ten times a second.
    EXPECT_LE(wakesOfThreadsNamed("CoopWatchdog") - before, 1);

    // The audio side lives on once the message side has run its first step: the watchdog spares
    // it until it falls silent. Both sides show life as the task comes; else the watchdog, woken
    // by the task, rightly takes over the steps of sides silent for long, before a busy machine
    // lets this thread run them.
    watchdog.noteAlive(Side::message);
    watchdog.noteAlive(Side::audio);
    add(0);
    queue.runStepBlocking();
    const auto end = std::chrono::steady_clock::now() + 800ms;
    while (std::chrono::steady_clock::now() < end) {
        watchdog.noteAlive(Side::audio);
        std::this_thread::sleep_for(10ms);
    }
    // Still 1 after 800 ms: the audio step waited for its living side. Once the reports stop, the
    // watchdog runs the remaining two.
    EXPECT_EQ(stepsRun[0], 1);
    EXPECT_TRUE(pumpUntil([&] { return stepsRun[0] == 3; }));
}

TEST(EventFIFO, DeliversTheCommandsOfBothWritersButNoStaleOnes) {
    EventFIFO queue;
    // Pushed before there is a listener, so it is stale and must not be heard.
    queue.pushFromAudioThread(EngineEvent::randomPreset);

    std::vector<EngineEvent> heard;
    const EventFIFO_Listener listener(queue, [&](EngineEvent event) { heard.push_back(event); });
    queue.push(EngineEvent::nextPreset);
    queue.push(EngineEvent::previousPreset);
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre(EngineEvent::nextPreset, EngineEvent::previousPreset));

    heard.clear();
    // More than the queue holds: of the 70 pushed, 63 arrive and the other 7 are dropped.
    for (int i = 0; i < 70; ++i)
        queue.pushFromAudioThread(EngineEvent::nextFolder);
    queue.announce();
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector(63, EngineEvent::nextFolder));
}

} // namespace
} // namespace Kivo::test
