/*
 * Maps levels to display gains by a scaled square root held in bounds, and lowers shown levels by
 * a fraction of themselves.
 */
#include "ui/widgets/visuals/VisualizerGain.h"

#include "engine/effects/GroupMeters.h"

#include <algorithm>
#include <cmath>

namespace OSHelpers {
namespace {

float rootWithin(float x) {
    // Not a number reads as silence.
    return std::sqrt(std::isnan(x) ? 0.001f : std::clamp(x, 0.001f, 1.0f));
}

} // namespace

float getVisualizerGain(float level) {
    // A level of 0.2 gives 0.5, and from 0.8 up the gain stands at 1.
    return rootWithin(1.25f * level);
}

float getVisualizerScale(const Kivo::LevelPair& levels) {
    return getVisualizerGain(std::max(float(levels.left), float(levels.right)));
}

float getVisualizerScale2(float level) {
    return rootWithin(2.0f * level);
}

void smoothVisualizerValue(Kivo::LevelPair& levels, float k) {
    const float left = levels.left, right = levels.right;
    // With k 0.02, a side at 0.5 falls to 0.49.
    levels.left = left - k * left;
    levels.right = right - k * right;
}

void smoothVisualizerScalar(float& value, float k) {
    value -= k * value;
}

} // namespace OSHelpers
