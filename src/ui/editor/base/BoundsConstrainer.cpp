#include "ui/editor/base/BoundsConstrainer.h"

#include <cmath>

namespace Kivo {

ComponentBoundsConstrainer::Steps::Steps(int fullLength) : base(fullLength) {
    for (int percent = 20; percent <= 200; percent += 5)
        lengths.push_back(fullLength * percent / 100);
}

int ComponentBoundsConstrainer::Steps::nearest(double length) const {
    const int wanted = juce::roundToInt(length);
    int best = base;
    for (const int candidate : lengths)
        if (std::abs(candidate - wanted) < std::abs(best - wanted))
            best = candidate;
    return best;
}

void setupResizeLimits(ComponentBoundsConstrainer& constrainer, int width, int height) {
    constrainer.widths = ComponentBoundsConstrainer::Steps(width);
    constrainer.heights = ComponentBoundsConstrainer::Steps(height);
}

void ComponentBoundsConstrainer::checkBounds(juce::Rectangle<int>& bounds,
                                             const juce::Rectangle<int>& previous,
                                             const juce::Rectangle<int>& limits,
                                             bool isStretchingTop, bool isStretchingLeft,
                                             bool isStretchingBottom, bool isStretchingRight) {
    juce::ComponentBoundsConstrainer::checkBounds(bounds, previous, limits, isStretchingTop,
                                                  isStretchingLeft, isStretchingBottom,
                                                  isStretchingRight);
    const double ratio = getFixedAspectRatio();
    if (!snapping || ratio <= 0.0)
        return;

    const bool vertically = isStretchingTop || isStretchingBottom;
    const bool horizontally = isStretchingLeft || isStretchingRight;
    const auto ratioOf = [](const juce::Rectangle<int>& r) {
        return r.getHeight() > 0 ? static_cast<double>(r.getWidth()) / r.getHeight() : 0.0;
    };

    int width = 0, height = 0;
    const auto snapWidth = [&](int wanted) {
        width = widths.nearest(wanted);
        height = heights.nearest(width / ratio);
    };
    const auto snapHeight = [&](int wanted) {
        height = heights.nearest(wanted);
        width = widths.nearest(height * ratio);
    };

    const bool heightLeads =
        vertically != horizontally ? vertically : ratioOf(previous) > ratioOf(bounds);
    if (heightLeads) {
        snapHeight(bounds.getHeight());
        if (const int allowed = std::clamp(width, getMinimumWidth(), getMaximumWidth());
            allowed != width)
            snapWidth(allowed);
    } else {
        snapWidth(bounds.getWidth());
        if (const int allowed = std::clamp(height, getMinimumHeight(), getMaximumHeight());
            allowed != height)
            snapHeight(allowed);
    }

    if (vertically && !horizontally) {
        bounds.setX(previous.getX() + (previous.getWidth() - width) / 2);
    } else if (horizontally && !vertically) {
        bounds.setY(previous.getY() + (previous.getHeight() - height) / 2);
    } else {
        if (isStretchingLeft)
            bounds.setX(previous.getRight() - width);
        if (isStretchingTop)
            bounds.setY(previous.getBottom() - height);
    }
    bounds.setSize(width, height);
}

} // namespace Kivo
