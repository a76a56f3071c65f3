/*
 * Works out step widths, scroll limits and the overview's window from its arguments alone, with no
 * state. The step width has to be settled before the scroll, since the furthest scroll depends on
 * it. The limits and the functions for stored values answer NaN or infinity with a bound, 0 or no
 * value.
 */
#include "ui/parts/patterns/PatternAxis.h"

#include <algorithm>
#include <cmath>

namespace PatternAxis {

// A view of 640 pixels allows steps from 10 (64 visible) to 80 (8 visible), so 100 becomes 80.
// Nested min and max are used because std::clamp is undefined when the bounds cross.
float limitStepWidth(float stepWidth, float visibleWidth, int fewest, int most) {
    const float lower = visibleWidth / static_cast<float>(most);
    const float upper = visibleWidth / static_cast<float>(fewest);
    if (!std::isfinite(stepWidth))
        return lower;
    return std::max(lower, std::min(stepWidth, upper));
}

// 16 steps of 50 pixels in a view of 640 leave room for a scroll of 160.
float limitScroll(float scroll, int steps, float stepWidth, float visibleWidth) {
    const float room = std::max(0.0f, static_cast<float>(steps) * stepWidth - visibleWidth);
    if (!std::isfinite(scroll))
        return 0.0f;
    return std::clamp(scroll, 0.0f, std::isfinite(room) ? room : 0.0f);
}

// In a view of 640 pixels, 16 steps get 40 each, while 4 steps would get 160 and are held at 80,
// filling half the view.
std::optional<float> fittingStepWidth(int steps, float visibleWidth) {
    if (steps <= 0 || !(visibleWidth > 0.0f))
        return std::nullopt;
    return limitStepWidth(visibleWidth / static_cast<float>(steps), visibleWidth);
}

std::optional<float> storedSize(float stored) {
    if (!std::isfinite(stored) || !(stored > 0.0f) || stored > widestStep)
        return std::nullopt;
    return stored;
}

std::optional<float> storedStepWidth(float stored, float recordDefault) {
    if (stored == recordDefault)
        return std::nullopt;
    return storedSize(stored);
}

float storedScroll(float stored) {
    return std::isfinite(stored) && stored > 0.0f ? stored : 0.0f;
}

// With `inner` 200 wide and a grid of 1000, the range 250 to 500 gives a window 50 wide that
// starts 50 in.
juce::Rectangle<float> overviewWindow(juce::Rectangle<float> inner, double totalWidth,
                                      double visibleStart, double visibleEnd) {
    if (!(totalWidth > 0.0))
        return inner.withWidth(0.0f);
    const double width = static_cast<double>(inner.getWidth());
    const double x = width * visibleStart / totalWidth;
    const double shown = width * (visibleEnd - visibleStart) / totalWidth;
    return {inner.getX() + static_cast<float>(x), inner.getY(),
            static_cast<float>(std::max(0.0, shown)), inner.getHeight()};
}

// A wider window means narrower steps: from 50 to 100 pixels, a step of 20 becomes 10.
std::optional<float> stepWidthForWindow(float startWindowWidth, float startStepWidth,
                                        float newWindowWidth) {
    if (!(newWindowWidth > 0.0f))
        return std::nullopt;
    return startWindowWidth * startStepWidth / newWindowWidth;
}

} // namespace PatternAxis
