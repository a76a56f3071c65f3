// The framework's worker pools, on which the instance renders previews, watches its samples and
// scans its folders: a pool with nothing to do leaves its threads asleep, as a host at rest wants,
// and still takes up each job at once, a job that asks to run again as well.

#include "support/ThreadWakes.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;

constexpr char poolName[] = "IdleWorkerPool";
constexpr int poolThreads = 2;
/// Long enough for the threads to start and find nothing to do.
constexpr auto settle = 200ms;
/// Three times the longest that an idle thread used to wait before looking again.
constexpr auto idle = 1600ms;
/// A job is taken up well within the old wait of half a second.
constexpr int takenUpWithinMs = 250;
constexpr int timesAsked = 3;

TEST(WorkerPool, AnIdlePoolSleepsUntilAJobComesAndThenRunsItAtOnce) {
    juce::ThreadPool pool(
        juce::ThreadPoolOptions{}.withThreadName(poolName).withNumberOfThreads(poolThreads));
    std::this_thread::sleep_for(settle);
    const auto before = wakesOfThreadsNamed(poolName);
    std::this_thread::sleep_for(idle);
    EXPECT_EQ(wakesOfThreadsNamed(poolName) - before, 0) << "an idle pool's threads woke";

    juce::WaitableEvent ran;
    pool.addJob([&ran] { ran.signal(); });
    EXPECT_TRUE(ran.wait(takenUpWithinMs)) << "a job after a long idle waited";

    // Taken up again by the thread that ran it, while the other sleeps.
    std::atomic<int> runs = 0;
    juce::WaitableEvent finished;
    const std::function<juce::ThreadPoolJob::JobStatus()> askingAgain = [&] {
        if (++runs < timesAsked)
            return juce::ThreadPoolJob::jobNeedsRunningAgain;
        finished.signal();
        return juce::ThreadPoolJob::jobHasFinished;
    };
    pool.addJob(askingAgain);
    EXPECT_TRUE(finished.wait(takenUpWithinMs));
    EXPECT_EQ(runs, timesAsked);
}

} // namespace
} // namespace Kivo::test
