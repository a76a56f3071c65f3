/*
 * Carries a wake from any thread to the message thread through an eventfd: `signal` writes to it,
 * the message loop finds it readable, and the callback drains it and calls the listeners. The
 * first listener opens the descriptor. Without Linux it stays -1, so arming does nothing and only
 * a direct `wakeNow` calls anyone.
 */
#include "engine/RestWake.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdint>

#if JUCE_LINUX
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace Kivo {

void RestWake::open() {
#if JUCE_LINUX
    // Only the message thread's loop watches the descriptor.
    if (descriptor >= 0 || !juce::MessageManager::existsAndIsCurrentThread())
        return;
    // Non-blocking, so that neither the write in `signal` nor the read in `drain` can wait.
    descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (descriptor >= 0)
        juce::LinuxEventLoop::registerFdCallback(descriptor, [this](int) {
            drain();
            wakeNow();
        });
#endif
}

RestWake::~RestWake() {
#if JUCE_LINUX
    if (descriptor >= 0) {
        // Unregistered before closing: the callback holds `this`, and the loop must not watch a
        // closed descriptor.
        juce::LinuxEventLoop::unregisterFdCallback(descriptor);
        close(descriptor);
    }
#endif
}

void RestWake::addListener(const void* owner, std::function<void()> listener) {
    open();
    listeners.push_back({owner, std::move(listener)});
}

void RestWake::removeListener(const void* owner) {
    std::erase_if(listeners, [owner](const Listener& listener) { return listener.owner == owner; });
}

void RestWake::wakeNow() {
    // Cleared before the calls, so that a listener which arms again stays armed.
    armed.store(false, std::memory_order_relaxed);
    // Through a copy: a listener may add or remove listeners.
    const auto called = listeners;
    for (const auto& listener : called)
        listener.call();
}

void RestWake::signal() noexcept {
#if JUCE_LINUX
    if (descriptor < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(descriptor, &one, sizeof one);
#endif
}

void RestWake::drain() noexcept {
#if JUCE_LINUX
    uint64_t count = 0;
    // One read takes the whole count and zeroes it: three writes read as 3 and wake once. Left
    // unread, the descriptor would stay readable and the callback would keep firing.
    [[maybe_unused]] const auto read = ::read(descriptor, &count, sizeof count);
#endif
}

} // namespace Kivo
