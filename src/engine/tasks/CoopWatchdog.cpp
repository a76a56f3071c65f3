#include "engine/tasks/CoopWatchdog.h"

namespace {

constexpr int tickMs = 100;
/// A side whose last sign of life is this old at a tick is silent; ticks are `tickMs` apart, so
/// the watchdog steps in 400 to 500 ms after that side last showed life.
constexpr int64_t silentAfterMs = 400;
constexpr int waitForever = -1;

} // namespace

CoopWatchdog::CoopWatchdog(CoopTaskQueue& queue) : Thread("CoopWatchdog"), queue(queue) {
    queue.setOnWork([this] { notify(); });
    startThread(Priority::background);
}

void CoopWatchdog::stop() {
    queue.setOnWork({});
    stopThread(-1);
}

void CoopWatchdog::run() {
    // A task added while the thread looked has signalled it, so that the wait returns at once.
    while (!threadShouldExit()) {
        wait(queue.hasWork() ? tickMs : waitForever);
        if (!threadShouldExit())
            stepInForSilentSides();
    }
}

void CoopWatchdog::stepInForSilentSides() {
    for (const auto side : {CoopTask::Side::audio, CoopTask::Side::message}) {
        if (now() - lastSignOf(side).load(std::memory_order_relaxed) < silentAfterMs)
            continue;
        noteAlive(side);
        while (!threadShouldExit() && queue.runStep(side)) {
        }
    }
}
