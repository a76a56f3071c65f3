/// Lets a test, which runs on the message thread, deliver pending messages and timers.
#pragma once

#include "support/Timing.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <memory>

namespace Kivo::test {

inline void pumpMessages(int milliseconds = 5) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/// Delivers messages until the condition holds. False when it never did. A shorter limit is for a
/// test that shows that something does not happen.
template <typename Condition>
[[nodiscard]] bool pumpUntil(Condition condition, std::chrono::milliseconds limit = eventLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        pumpMessages(1);
    }
    return true;
}

/// Delivers every message posted before the call, however long they take on a busy machine: what a
/// test has just asked for on a later turn of the loop, which a pump of a fixed time may not reach.
/// Not for a menu that lacks the pointer and the focus, which closes during a long wait.
inline void deliverPosted() {
    const auto delivered = std::make_shared<bool>(false);
    if (juce::MessageManager::callAsync([delivered] { *delivered = true; }))
        (void)pumpUntil([&] { return *delivered; });
}

} // namespace Kivo::test
