/// Takes over the steps of a side that has been silent for half a second, so that no task hangs
/// half applied when the host stops the audio or the editor is closed. A thread of its own, which
/// sleeps while no task waits for a step.
#pragma once

#include "engine/tasks/CoopTaskQueue.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <cstdint>

class CoopWatchdog final : private juce::Thread {
public:
    explicit CoopWatchdog(CoopTaskQueue& queue);
    ~CoopWatchdog() override { stop(); }

    /// Waits for a step that is under way.
    void stop();

    /// Called by each side whenever it has had the chance to run its own steps. The audio side's
    /// costs a clock read and an atomic store.
    void noteAlive(CoopTask::Side side) {
        lastSignOf(side).store(now(), std::memory_order_relaxed);
    }

private:
    void run() override;
    /// Runs the steps of each side that has been silent for too long.
    void stepInForSilentSides();

    static int64_t now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::atomic<int64_t>& lastSignOf(CoopTask::Side side) {
        return side == CoopTask::Side::audio ? audioAliveMs : messageAliveMs;
    }

    CoopTaskQueue& queue;
    std::atomic<int64_t> audioAliveMs = now(), messageAliveMs = now();
};
