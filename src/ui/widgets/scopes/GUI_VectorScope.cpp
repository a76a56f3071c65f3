#include "ui/widgets/scopes/GUI_VectorScope.h"

#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr int border = 2;        // pixels around the square of the trace
constexpr float reach = 0.3535f; // of the square's side, per unit of mid or side
constexpr float axisAlpha = 0.3f;
constexpr float trailAlpha = 0.75f, overallAlpha = 0.7f;
constexpr float widestLine = 1.7f; // pixels, of the newest line

/// Points of louder samples lie far outside the display already.
constexpr float loudestSample = 4.0f;

/// A broken sample would put a point nowhere: it counts as silence, and a huge one stops at the
/// limit, so that no coordinate leaves the range that drawing can handle.
float drawable(float sample) {
    return std::isfinite(sample) ? std::clamp(sample, -loudestSample, loudestSample) : 0.0f;
}

} // namespace

void GUI_VectorScope::reset() {
    trail.fill({});
    repaint();
}

void GUI_VectorScope::update(ScopeFifo& tap) {
    const auto bounds = getLocalBounds();
    const int width = std::max(bounds.getWidth() - 2 * border, 0);
    const int height = std::max(bounds.getHeight() - 2 * border, 0);
    const int side = std::min(width, height);
    const int radius = side / 2;
    const float scale = reach * float(side);
    const float cx = float(bounds.getX() + (width - side) / 2 + border + radius);
    const float cy = float(bounds.getY() + (height - side) / 2 + border + radius);

    std::array<float, chunk> left, right;
    bool moved = false;
    while (tap.getNumReady() >= chunk) {
        right.fill(0.0f); // a mono tap leaves it alone
        if (tap.readStereo({left, right}) < chunk)
            break;
        std::ranges::rotate(trail, trail.begin() + chunk);
        for (int i = 0; i < chunk; ++i) {
            const float l = drawable(left[size_t(i)]), r = drawable(right[size_t(i)]);
            trail[size_t(trailLength - chunk + i)] = {cx + scale * (l - r), cy + scale * (l + r)};
        }
        moved = true;
    }
    if (moved)
        repaint();
}

void GUI_VectorScope::paint(juce::Graphics& g) {
    paintBase(g);
    const float width = float(getWidth()), height = float(getHeight());
    g.setColour(findColour(Colour::text).withAlpha(axisAlpha));
    g.fillRect(0.0f, float(getHeight() / 2), width, 1.0f);
    g.fillRect(float(getWidth() / 2), 0.0f, 1.0f, height);

    constexpr int numLines = trailLength / chunk;
    for (int line = 0; line < numLines; ++line) {
        const float age = float(line + 1) / float(numLines); // 1 for the newest
        juce::Path path;
        const auto* first = trail.data() + line * chunk;
        path.startNewSubPath(*first);
        for (int i = 1; i < chunk; ++i)
            path.lineTo(first[i]);
        g.setColour(drawColour2.withMultipliedAlpha(trailAlpha * age * overallAlpha));
        g.strokePath(path, juce::PathStrokeType(widestLine * age));
    }
}

} // namespace Kivo
