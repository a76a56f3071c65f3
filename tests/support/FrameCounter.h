/// Counts the ticks of a timer at a rate, on the message loop: a test that runs one beside a timer
/// of the product's judges it by the frames that a busy machine let both run, not by the wall
/// clock.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <utility>

namespace Kivo::test {

struct FrameCounter : juce::Timer {
    void timerCallback() override {
        ++ticks;
        if (auto call = std::exchange(onNextTick, {}))
            call();
    }
    int ticks = 0;
    /// Called once, on the next tick, once it is counted. What a test starts there starts as the
    /// clock has just ticked, with no tick of it due or on its way to the loop: a busy machine may
    /// deliver a tick late, after the test began what it counts, and the count would hold it.
    std::function<void()> onNextTick;
};

} // namespace Kivo::test
