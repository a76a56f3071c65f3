/// Takes over the steps of a side that has been silent for half a second, so that no task hangs
/// half applied when the host stops the audio or the editor is closed. A thread of its own.
#pragma once

#include "engine/tasks/CoopTaskQueue.h"

#include <juce_core/juce_core.h>

#include <atomic>

class CoopWatchdog final : private juce::Thread {
public:
    explicit CoopWatchdog(CoopTaskQueue& queue);
    ~CoopWatchdog() override { stop(); }

    /// Waits for a step that is under way.
    void stop() { stopThread(-1); }

    /// Called by each side whenever it has had the chance to run its own steps.
    void noteAlive(CoopTask::Side side) { silenceOf(side) = 0; }

private:
    void run() override;

    std::atomic<int>& silenceOf(CoopTask::Side side) {
        return side == CoopTask::Side::audio ? audioSilenceMs : messageSilenceMs;
    }

    CoopTaskQueue& queue;
    std::atomic<int> audioSilenceMs = 0, messageSilenceMs = 0;
};
