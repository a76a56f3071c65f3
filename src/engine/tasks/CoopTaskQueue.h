/// Edits that are prepared on the message thread and put in place between two audio blocks. The
/// two sides take turns, one step at a time, and the audio side never waits.
#pragma once

#include "framework/Mora.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CoopTask {
public:
    enum class Side { message, audio, finished };

    /// `target` tells apart tasks of one type that must not replace each other, such as the layer.
    explicit CoopTask(int target = 0) : target(target) {}
    virtual ~CoopTask() = default;

    /// Runs one step and returns who runs the next. Step 0 is the message side's. An audio-side
    /// step holds the engine lock and must neither block nor allocate.
    virtual Side step(int stepIndex) = 0;

private:
    friend class CoopTaskQueue;

    const int target;
    Side side = Side::message;
    int stepIndex = 0;
    bool started = false; ///< the message side's own, so it may look while the audio side works
};

/// Tasks run one after another, in the order of adding, and are deleted on the message side.
class CoopTaskQueue {
public:
    using Side = CoopTask::Side;

    explicit CoopTaskQueue(Kivo::Mora& engine) : engine(engine) {}

    /// With `replaceSameType`, the task takes the place of the last one if that has the same type
    /// and target and has not started.
    void add(std::unique_ptr<CoopTask> task, bool replaceSameType);
    void removeFinished();

    /// Runs the step that is due, if it is that side's. The audio side also gives up when the
    /// engine lock is taken.
    bool runStep(Side side);

    /// Waits for the next message-side step and runs it; false when no task is left that needs one.
    /// The audio side cannot move while the caller holds the engine lock, so it must not.
    bool runStepBlocking();

    Side getTurn() const { return audioTask != nullptr ? Side::audio : Side::message; }

    /// Whether a task waits for a step of either side. Any thread but the audio thread.
    bool hasWork();
    /// Called after each task added, on the adding thread, for a watcher that sleeps while the
    /// queue has no work. Set it while no task is added.
    void setOnWork(std::function<void()> call) { onWork = std::move(call); }

private:
    bool runAudioStep();
    bool runMessageStep();

    Kivo::Mora& engine;
    std::recursive_mutex messageSide; ///< guards `tasks`, which the audio side never sees
    std::deque<std::unique_ptr<CoopTask>> tasks;
    std::atomic<CoopTask*> audioTask =
        nullptr; ///< the front task, while it is the audio side's turn
    std::function<void()> onWork;
};
