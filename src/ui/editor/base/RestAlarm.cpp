#include "ui/editor/base/RestAlarm.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#if JUCE_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace Kivo {
namespace {
constexpr long nanosecondsPerMillisecond = 1'000'000;
constexpr int millisecondsPerSecond = 1000;
} // namespace

RestAlarm::RestAlarm(std::function<void()> toRing) : ring(std::move(toRing)) {}

void RestAlarm::watchDescriptor() {
#if JUCE_LINUX
    // Made at the first ring that is set, not with the alarm: a plug-in's editor is made before
    // its host hands it the thread and the loop of its messages, and only that loop watches it.
    if (std::exchange(descriptorTried, true) || !juce::MessageManager::existsAndIsCurrentThread())
        return;
    descriptor = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (descriptor >= 0)
        juce::LinuxEventLoop::registerFdCallback(descriptor, [this](int) {
            uint64_t expirations = 0;
            [[maybe_unused]] const auto read = ::read(descriptor, &expirations, sizeof expirations);
            // A stop or a new start after it expired leaves a ring that is no longer due.
            if (expirations > 0)
                rang();
        });
#endif
}

RestAlarm::~RestAlarm() {
    fallback.stopTimer();
#if JUCE_LINUX
    if (descriptor >= 0) {
        juce::LinuxEventLoop::unregisterFdCallback(descriptor);
        close(descriptor);
    }
#endif
}

void RestAlarm::start(int milliseconds) {
    interval = std::max(1, milliseconds);
    running = true;
    watchDescriptor();
#if JUCE_LINUX
    if (descriptor >= 0) {
        itimerspec due{};
        due.it_value.tv_sec = interval / millisecondsPerSecond;
        due.it_value.tv_nsec = long(interval % millisecondsPerSecond) * nanosecondsPerMillisecond;
        if (timerfd_settime(descriptor, 0, &due, nullptr) == 0)
            return;
    }
#endif
    fallback.startTimer(interval);
}

void RestAlarm::stop() {
    running = false;
    fallback.stopTimer();
#if JUCE_LINUX
    if (descriptor >= 0) {
        const itimerspec disarmed{};
        timerfd_settime(descriptor, 0, &disarmed, nullptr);
    }
#endif
}

void RestAlarm::rang() {
    fallback.stopTimer();
    if (!std::exchange(running, false))
        return;
    ring();
}

} // namespace Kivo
