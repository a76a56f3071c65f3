/*
 * Turns a step modulator's record into pixel geometry and pointer heights back into values.
 * curve() samples the glide between neighbouring steps, while valueAt and handleTop are inverses
 * up to rounding and must keep the same span, inner height less handle, or a value would jump when
 * grabbed.
 */
#include "ui/parts/patterns/stepmod/StepCurve.h"

#include <algorithm>
#include <cmath>

namespace StepCurve {

namespace {

/// The steepest glide, at either end of the contour.
constexpr float steepest = 500.0f;
/// From this height on the handle grows from a sliver to a finger's width.
constexpr int tallGrid = 100;
constexpr int thinHandle = 4, wideHandle = 15;

} // namespace

int numSteps(const STEPSEQUENCER_PRESET& record) {
    return Kivo::modulators::stepCountOf(record);
}

int valueOf(const STEPSEQUENCER_PRESET& record, int step) {
    return std::max(0, static_cast<int>(record.steps[size_t(step)].value));
}

// The fourth power keeps mid contours gentle: half of the full contour bends with only a sixteenth
// of the strength. Both branches run from 0 to 1; at fraction 0.5 contour 127 has come to about
// 0.998 and -127 to about 0.002.
float glide(float fraction, int contour) {
    const float c = static_cast<float>(contour) / highestValue;
    const float k = -steepest * c * c * c * std::abs(c);
    if (k >= 0.0f)
        return (fraction - 1.0f) * (k + 1.0f) / ((1.0f - fraction) * k + 1.0f) + 1.0f;
    return (1.0f - k) * fraction / (1.0f - k * fraction);
}

std::vector<float> curve(const STEPSEQUENCER_PRESET& record, int width, int height) {
    const int n = numSteps(record);
    if (n <= 0 || width < 0)
        return {};
    std::vector<float> ys;
    ys.reserve(size_t(width) + 1);
    const float h = static_cast<float>(height);
    for (int x = 0; x <= width; ++x) {
        const float p =
            width > 0 ? static_cast<float>(n) * static_cast<float>(x) / static_cast<float>(width)
                      : 0.0f;
        // At x = width p equals n, so the limit keeps the last step and its fraction becomes 1.
        // With 4 steps over 200 pixels, x = 75 gives p = 1.5: halfway into step 1.
        const int i = std::min(n - 1, static_cast<int>(p));
        // Step 0 glides from the last step's value.
        const int j = (i + n - 1) % n;
        const float t = glide(p - static_cast<float>(i), record.contour);
        const float from = static_cast<float>(valueOf(record, j)) / highestValue;
        const float to = static_cast<float>(valueOf(record, i)) / highestValue;
        const float v = std::clamp(from + (to - from) * t, 0.0f, 1.0f);
        ys.push_back(h - v * h);
    }
    return ys;
}

int innerHeight(int height) {
    return static_cast<int>(std::ceil(static_cast<float>(height) - 2.0f));
}

int handleHeight(int height) {
    return height < tallGrid ? thinHandle : wideHandle;
}

juce::Range<int> columnOf(int step, float stepWidth) {
    const float left = stepWidth * static_cast<float>(step);
    return {static_cast<int>(std::floor(left)),
            static_cast<int>(std::ceil(left + stepWidth - 2.0f))};
}

int valueAt(float y, int height) {
    const int inner = innerHeight(height), handle = handleHeight(height);
    const int span = inner - handle;
    // Too low a grid has no travel for the handle, and the division below would fail.
    if (span <= 0)
        return 0;
    const float value =
        (static_cast<float>(inner - handle + 1) - y) * highestValue / static_cast<float>(span);
    return std::clamp(static_cast<int>(value), 0, highestValue);
}

int handleTop(int value, int height) {
    const int inner = innerHeight(height), handle = handleHeight(height);
    return inner - handle + 1 - (inner - handle) * value / highestValue;
}

} // namespace StepCurve
