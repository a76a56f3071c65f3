#include "ui/parts/effects/visualizers/DuckerVisualizer.h"

#include "ui/graphics/Colours.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace visuals {
namespace {

/// Full level lies this far below the top and silence as far above the bottom, so that the line
/// and the dot stay whole.
constexpr float levelMargin = 4.0f;
/// Far beyond the engine's steepest bend, and small enough to keep the ramp finite.
constexpr float steepestBend = 1000.0f;

fx::Ducker::Point heldWithin(const fx::Ducker::Point& point) {
    return {withinRange(point.beats), withinRange(point.value),
            withinRange(point.curve, -steepestBend, steepestBend)};
}

} // namespace

DuckerShape duckerShape(const std::array<fx::Ducker::Point, 4>& points,
                        juce::Rectangle<float> area) {
    DuckerShape shape;
    const float aw = area.getWidth(), ah = area.getHeight();
    if (!(aw > 0.0f && ah > 0.0f))
        return shape;

    juce::Point<float> last;
    bool started = false;
    const auto add = [&](float beats, float level) {
        const juce::Point<float> at{aw * beats + area.getX(),
                                    (1.0f - level) * (ah - 2.0f * levelMargin) + area.getY() +
                                        levelMargin};
        if (!std::exchange(started, true) || beats == 0.0f) {
            shape.outline.startNewSubPath(at);
        } else {
            shape.outline.lineTo(at);
            shape.segments.push_back({last.x, last.y, at.x, at.y});
        }
        last = at;
    };

    std::array<fx::Ducker::Point, 4> held{};
    for (size_t k = 0; k < held.size(); ++k)
        held[k] = heldWithin(points[k]);
    add(held[0].beats, held[0].value);
    for (size_t k = 0; k < held.size(); ++k) {
        const auto& from = held[k];
        // After the last point the level holds to the end of the beat.
        const bool last = k + 1 == held.size();
        const fx::Ducker::Point to = last ? fx::Ducker::Point{1.0f, from.value, 0.0f} : held[k + 1];
        const float span = to.beats - from.beats;
        if (to.curve != 0.0f && span > 0.0f) {
            // A pixel at a time; the tolerance keeps a rounding error from adding a sliver.
            const int pixels = int(std::ceil(span * aw - 1.0e-3f));
            for (int i = 1; i < pixels; ++i) {
                const float beats = from.beats + float(i) / aw;
                const float bent = bendRamp((beats - from.beats) / span, to.curve);
                add(beats, withinRange(from.value + (to.value - from.value) * bent));
            }
        }
        add(to.beats, to.value);
    }

    shape.fill = shape.outline;
    shape.fill.lineTo(area.getRight(), area.getBottom());
    shape.fill.lineTo(area.getX(), area.getBottom());
    shape.fill.closeSubPath();
    return shape;
}

std::optional<juce::Point<float>> duckerDot(const std::vector<DuckerSegment>& segments,
                                            juce::Rectangle<float> area, float position) {
    if (!(position >= 0.0f) || !std::isfinite(position))
        return std::nullopt;
    float x = area.getWidth() * position + area.getX();
    // At the beat's ends the dot moves in along the line by its radius, so that it shows whole.
    if (position <= 1.0f && area.getWidth() > 2.0f * levelMargin)
        x = std::clamp(x, area.getX() + levelMargin, area.getRight() - levelMargin);
    for (auto s = segments.rbegin(); s != segments.rend(); ++s) {
        if (!(s->startX <= x && x <= s->endX))
            continue;
        if (s->endX == s->startX)
            return juce::Point<float>{s->endX, s->endY};
        return juce::Point<float>{x, s->endY + (x - s->endX) * (s->endY - s->startY) /
                                                   (s->endX - s->startX)};
    }
    return std::nullopt;
}

} // namespace visuals

DuckerVisualizer::DuckerVisualizer(fx::Ducker* ducker) : ducker(ducker) {}

void DuckerVisualizer::refresh() {
    if (ducker == nullptr)
        return;
    const bool changed = ducker->consumeChangedFlag();
    // Another panel of the same unit may have taken the flag, so the shape itself is compared too.
    if (changed || ducker->points() != shown) {
        rebuildPaths();
        repaint();
    }
}

void DuckerVisualizer::setDotPosition(float position) {
    if (!std::isfinite(position) || position < 0.0f)
        position = noDot;
    if (position == dot)
        return;
    dot = position;
    repaint();
}

void DuckerVisualizer::resized() {
    GUI_FX_Visualization::resized();
    rebuildPaths();
}

void DuckerVisualizer::rebuildPaths() {
    if (ducker == nullptr)
        return;
    shown = ducker->points();
    shape = visuals::duckerShape(shown, getArea());
}

void DuckerVisualizer::paint(juce::Graphics& g) {
    if (ducker == nullptr)
        return;
    setValue1(visuals::readParameter(*ducker, fx::DuckerParam::depth));
    fillPathFading(g, shape.fill, {}, 1.0f);
    strokePath(g, shape.outline, {}, 1.0f, 1.0f);

    const auto centre = visuals::duckerDot(shape.segments, getArea(), dot);
    if (!centre)
        return;
    // The line is grey already when disabled; the dot goes darker still, so that it reads as off.
    g.setColour(greyedUnless(isEnabled(), getLineColour(1.0f)));
    g.fillEllipse(juce::Rectangle<float>(dotSize, dotSize).withCentre(*centre));
}

} // namespace Kivo
