/// Counts the ticks of a timer at a rate, on the message loop: a test that runs one beside a timer
/// of the product's judges it by the frames that a busy machine let both run, not by the wall
/// clock.
#pragma once

#include <juce_events/juce_events.h>

namespace Kivo::test {

struct FrameCounter : juce::Timer {
    void timerCallback() override { ++ticks; }
    int ticks = 0;
};

} // namespace Kivo::test
