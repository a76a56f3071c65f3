/*
 * Passes the front task back and forth between two threads, with `audioTask` as the token: while
 * it is set the audio side owns the task, otherwise the message side does. Only the message side
 * touches the deque, under its mutex, and it drops finished tasks from the front.
 */
#include "engine/tasks/CoopTaskQueue.h"

#include <algorithm>
#include <thread>
#include <typeinfo>

void CoopTaskQueue::add(std::unique_ptr<CoopTask> task, bool replaceSameType) {
    const std::scoped_lock claimed(messageSide);
    removeFinished();
    if (replaceSameType && !tasks.empty()) {
        // Only the last task is compared, so a replacement never overtakes others.
        const CoopTask &last = *tasks.back(), &next = *task;
        if (!last.started && typeid(last) == typeid(next) && last.target == next.target)
            tasks.pop_back();
    }
    tasks.push_back(std::move(task));
    if (onWork)
        onWork();
}

bool CoopTaskQueue::hasWork() {
    const std::scoped_lock claimed(messageSide);
    // While the audio side has the turn, the sides of the tasks are its to write.
    return getTurn() == Side::audio || std::ranges::any_of(tasks, [](const auto& task) {
               return task->side != Side::finished;
           });
}

void CoopTaskQueue::removeFinished() {
    const std::scoped_lock claimed(messageSide);
    while (getTurn() == Side::message && !tasks.empty() && tasks.front()->side == Side::finished)
        tasks.pop_front();
}

bool CoopTaskQueue::runStep(Side side) {
    return side == Side::audio ? runAudioStep() : runMessageStep();
}

bool CoopTaskQueue::runStepBlocking() {
    // The mutex is released before each sleep, so other threads can add tasks meanwhile.
    for (;; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        const std::scoped_lock claimed(messageSide);
        if (runMessageStep())
            return true;
        if (tasks.empty())
            return false;
    }
}

bool CoopTaskQueue::runAudioStep() {
    if (getTurn() != Side::audio || !engine.tryEnterCriticalRegion())
        return false;

    // Only now is this thread sure to be the only one on the audio side.
    CoopTask* task = audioTask;
    if (task != nullptr) {
        task->side = task->step(task->stepIndex++);
        // Clearing the pointer comes last, as the message side may then run or delete the task.
        if (task->side != Side::audio)
            audioTask = nullptr;
    }
    engine.exitCriticalRegion();
    return task != nullptr;
}

bool CoopTaskQueue::runMessageStep() {
    const std::scoped_lock claimed(messageSide);
    if (getTurn() != Side::message)
        return false;
    removeFinished();
    if (tasks.empty())
        return false;

    CoopTask& task = *tasks.front();
    task.started = true;
    task.side = task.step(task.stepIndex++);
    // Set only after the step index and side are written, because the audio side may start at
    // once.
    if (task.side == Side::audio)
        audioTask = &task;
    return true;
}
