/// Lets a test, which runs on the message thread, deliver pending messages and timers.
#pragma once

#include "support/Timing.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <memory>

namespace Kivo::test {

inline void pumpMessages(int milliseconds = 5) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/// Once a wait for something that must happen has run out, the test has failed, and what it waits
/// for next will most likely never come either: each later wait of that test gives up after this,
/// so that the test ends with its messages well inside the bound after which CTest takes a test
/// for hung and reports nothing of it. Three waits that ran out in a row would pass that bound.
inline constexpr std::chrono::seconds afterAMissedEvent{5};

namespace detail {
/// The test whose wait for an event ran out; null while none has, and again at each test's start.
inline const testing::TestInfo* testThatMissedAnEvent = nullptr;
} // namespace detail

/// Called as each test starts.
inline void forgetMissedEvents() {
    detail::testThatMissedAnEvent = nullptr;
}

/// Delivers messages until the condition holds. False when it never did. A shorter limit is for a
/// test that shows that something does not happen.
template <typename Condition>
[[nodiscard]] bool pumpUntil(Condition condition, std::chrono::milliseconds limit = eventLimit) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const bool mustHappen = limit >= eventLimit;
    if (mustHappen && test != nullptr && test == detail::testThatMissedAnEvent)
        limit = afterAMissedEvent;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            if (mustHappen)
                detail::testThatMissedAnEvent = test;
            return false;
        }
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
