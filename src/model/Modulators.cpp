/*
 * Turns the stored bytes of step sequencer and envelope records into values that can be played and
 * indexed. The small readers work out a count or loop index from whatever the record holds and
 * leave the record alone; the two `keepInLimits` overloads write those same results back and then
 * bound the other fields. Loop indices are bounded by the corrected count rather than the stored
 * one, so a reader gives the same answer before and after the record is corrected.
 */
#include "model/Modulators.h"

#include <algorithm>
#include <cmath>

namespace Kivo::modulators {
namespace {

constexpr int largestBipolar = 127;
constexpr int largestDepth = 127;
constexpr int finestGridX = 32;
constexpr int finestGridY = 24;

// The finite test has to come first: `std::clamp` would hand a NaN straight back. Infinities take
// the fallback too, not the nearer bound.
void keepFinite(float& value, float fallback, float lowest, float highest) {
    value = std::isfinite(value) ? std::clamp(value, lowest, highest) : fallback;
}

// Only -128 changes here. It becomes -127, which keeps `normalised` from going below -1.
void keepBipolar(int8_t& value) {
    value = static_cast<int8_t>(std::clamp<int>(value, -largestBipolar, largestBipolar));
}

void keepDepth(int8_t& value) {
    value = static_cast<int8_t>(std::clamp<int>(value, 0, largestDepth));
}

void keepSwitch(uint8_t& value) {
    value = value != 0 ? 1 : 0;
}

void keepGrid(int8_t& value, int finest) {
    value = static_cast<int8_t>(std::clamp<int>(value, 1, finest));
}

} // namespace

int stepCountOf(const STEPSEQUENCER_PRESET& step) {
    return std::clamp<int>(step.numSteps, fewestSteps, STEPSEQUENCER_PRESET::maxSteps);
}

int loopStartOf(const STEPSEQUENCER_PRESET& step) {
    return std::clamp<int>(step.loopStart, 0, stepCountOf(step) - 1);
}

int pointCountOf(const MULTISTAGE_ENV_PRESET& envelope) {
    return std::clamp<int>(envelope.numPoints, fewestPoints, MULTISTAGE_ENV_PRESET::maxPoints);
}

int loopStartOf(const MULTISTAGE_ENV_PRESET& envelope) {
    return std::clamp<int>(envelope.loopStart, 0, pointCountOf(envelope) - 1);
}

// Bounded by the point count alone; the loop start plays no part.
int loopEndOf(const MULTISTAGE_ENV_PRESET& envelope) {
    return std::clamp<int>(envelope.loopEnd, 0, pointCountOf(envelope) - 1);
}

void keepInLimits(STEPSEQUENCER_PRESET& step) {
    const STEPSEQUENCER_PRESET defaults;
    // A record with 200 steps and loop start 50 ends with 32 steps and loop start 31, since
    // `loopStartOf` applies the corrected count itself.
    step.loopStart = static_cast<int8_t>(loopStartOf(step));
    step.numSteps = static_cast<uint8_t>(stepCountOf(step));
    keepSwitch(step.retrigger);
    keepBipolar(step.contour);
    keepFinite(step.speed, defaults.speed, 0.0f, 1.0f);
    for (auto& each : step.steps)
        keepBipolar(each.value);
    keepDepth(step.depth);
}

void keepInLimits(MULTISTAGE_ENV_PRESET& envelope) {
    const MULTISTAGE_ENV_PRESET defaults;
    envelope.loopStart = static_cast<int8_t>(loopStartOf(envelope));
    envelope.loopEnd = static_cast<int8_t>(loopEndOf(envelope));
    envelope.numPoints = static_cast<uint8_t>(pointCountOf(envelope));
    // A file can hold any byte here, so a value such as 7, which names no mode, becomes
    // `tempoSync`.
    if (envelope.timeMode != EnvelopeTimeMode::free)
        envelope.timeMode = EnvelopeTimeMode::tempoSync;
    keepFinite(envelope.speed, defaults.speed, 0.0f, 1.0f);
    keepGrid(envelope.gridX, finestGridX);
    keepSwitch(envelope.retrigger);
    keepSwitch(envelope.looped);
    // Runs over the whole array, also past `numPoints`. Each point falls back to the default of
    // its own index: a NaN level becomes 1 at index 1 but 0 at index 3.
    for (size_t index = 0; index < envelope.points.size(); ++index) {
        auto& point = envelope.points[index];
        const auto& fallback = defaults.points[index];
        keepFinite(point.time, fallback.time, 0.0f, 1.0f);
        keepFinite(point.level, fallback.level, 0.0f, 1.0f);
        keepFinite(point.curve, fallback.curve, -steepestBend, steepestBend);
    }
    keepDepth(envelope.depth);
    keepGrid(envelope.gridY, finestGridY);
    keepSwitch(envelope.releaseLeavesLoop);
    keepSwitch(envelope.legacyScaling);
}

} // namespace Kivo::modulators
