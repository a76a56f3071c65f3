#include "engine/tasks/CoopWatchdog.h"

constexpr int tickMs = 100;
constexpr int patienceMs = 500;

CoopWatchdog::CoopWatchdog(CoopTaskQueue& queue) : Thread("CoopWatchdog"), queue(queue) {
    startThread(Priority::background);
}

void CoopWatchdog::run() {
    while (!wait(tickMs) && !threadShouldExit()) {
        for (const auto side : {CoopTask::Side::audio, CoopTask::Side::message}) {
            if ((silenceOf(side) += tickMs) < patienceMs)
                continue;
            noteAlive(side);
            while (!threadShouldExit() && queue.runStep(side)) {
            }
        }
    }
}
