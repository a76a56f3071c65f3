/// Lets a test, which runs on the message thread, deliver pending messages and timers.
#pragma once

#include "support/Timing.h"

#include <juce_events/juce_events.h>

#include <chrono>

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

} // namespace Kivo::test
