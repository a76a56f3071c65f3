/*
 * Every reading goes through one optional held moment, in seconds: while it is empty, JUCE's
 * high-resolution counter is read instead.
 */
#include "ui/graphics/DisplayClock.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo::DisplayClock {

namespace {

constexpr double millisecondsPerSecond = 1000.0;
/// Any fixed number.
constexpr std::int64_t heldSeed = 20240601;

std::optional<double> held;

} // namespace

double seconds() {
    return held.value_or(juce::Time::getMillisecondCounterHiRes() / millisecondsPerSecond);
}

double milliseconds() {
    // Derived from seconds(), so that a hold governs both units alike.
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

std::int64_t randomSeed() {
    return held ? heldSeed : juce::Random::getSystemRandom().nextInt64();
}

} // namespace Kivo::DisplayClock
