#include "ui/graphics/DisplayClock.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo::DisplayClock {

namespace {

constexpr double millisecondsPerSecond = 1000.0;

std::optional<double> held;

} // namespace

double seconds() {
    return held.value_or(juce::Time::getMillisecondCounterHiRes() / millisecondsPerSecond);
}

double milliseconds() {
    return seconds() * millisecondsPerSecond;
}

void hold(double at) {
    held = at;
}

void advance(double by) {
    if (held)
        *held += by;
}

void release() {
    held.reset();
}

} // namespace Kivo::DisplayClock
