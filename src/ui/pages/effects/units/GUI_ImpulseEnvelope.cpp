/*
 * Draws and edits the envelope held in the model, to which the component keeps a reference, so
 * edits land there at once. Everything that reads the curve goes through getPoints(), which
 * repairs stored values on the way out, and a drag writes back through setPoints(), which limits
 * levels and ends again. Painting samples valueAt(), while the mouse handlers find a handle with
 * pointAt() and keep its index in `dragged` or `hovered`, where -1 means none.
 */
#include "ui/pages/effects/units/GUI_ImpulseEnvelope.h"

#include "dsp/core/Maths.h"
#include "ui/graphics/Colours.h"

#include <cmath>

namespace {

// The curve is drawn as 96 straight pieces, which takes 97 samples so that both x = 0 and x = 1
// are included.
constexpr int curveSteps = 96;
constexpr float lineWidth = 1.5f, fillAlpha = 0.2f;

/// A stored value as the engine takes it up: within `low..high`, and `low` when not finite.
float within(float value, float low, float high) {
    // The finite test has to come first, because limiting cannot bring a NaN into the range.
    return std::isfinite(value) ? juce::jlimit(low, high, value) : low;
}

/// A stored bend, which any finite value is; the curve is drawn straight for one that is not.
float bendOf(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

GUI_ImpulseEnvelope::GUI_ImpulseEnvelope(Kivo::ImpulseEnvelope& shaped) : envelope(shaped) {
    setName("envelope");
    setTitle("impulse envelope");
    // The handlers below call repaint() themselves when something visible changes, so the
    // automatic repaint on every enter, exit and click is not needed.
    setRepaintsOnMouseActivity(false);
}

std::array<GUI_ImpulseEnvelope::Point, GUI_ImpulseEnvelope::numPoints>
GUI_ImpulseEnvelope::getPoints() const {
    // As the engine reads them: ends and levels within 0..1, the second end not before the first.
    const auto& e = envelope;
    const float first = within(e.ends[0], 0.0f, 1.0f);
    // The first end is the lower limit for the second, so stored ends of 0.7 and 0.4 are read as
    // 0.7 and 0.7, and the points stay in order from left to right.
    const float second = within(e.ends[1], first, 1.0f);
    const auto level = [&e](size_t i) { return within(e.levels[i], 0.0f, 1.0f); };
    // Bend i belongs to the segment that ends at point i + 1. The first point ends no segment, so
    // its bend is a plain 0.
    return {{{0.0f, level(0), 0.0f},
             {first, level(1), bendOf(e.curves[0])},
             {second, level(2), bendOf(e.curves[1])},
             {1.0f, level(3), bendOf(e.curves[2])}}};
}

void GUI_ImpulseEnvelope::setPoints(const std::array<Point, numPoints>& points) {
    for (size_t i = 0; i < envelope.levels.size(); ++i)
        envelope.levels[i] = juce::jlimit(0.0f, 1.0f, points[i].y);
    envelope.ends[0] = juce::jlimit(0.0f, 1.0f, points[1].x);
    // Limited against the end stored on the line before, not against the raw point, so the order
    // of these two assignments matters.
    envelope.ends[1] = juce::jlimit(envelope.ends[0], 1.0f, points[2].x);
    for (size_t i = 0; i < envelope.curves.size(); ++i)
        envelope.curves[i] = points[i + 1].curve;
}

float GUI_ImpulseEnvelope::valueAt(float x) const {
    const auto points = getPoints();
    // Takes the first segment whose right end is not left of x; the last segment also takes any x
    // beyond 1. With ends at 0.25 and 0.75, x = 0.5 falls in the second segment at t = 0.5.
    for (size_t i = 1; i < points.size(); ++i)
        if (x <= points[i].x || i + 1 == points.size()) {
            const auto& from = points[i - 1];
            const auto& to = points[i];
            const float span = to.x - from.x;
            // Two points at the same x leave a span of 0. Then t is 1, the far end of the segment,
            // and nothing is divided by zero.
            const float t = span > 0.0f ? juce::jlimit(0.0f, 1.0f, (x - from.x) / span) : 1.0f;
            return from.y + (to.y - from.y) * Kivo::bendRamp(t, to.curve);
        }
    return 0.0f;
}

juce::Point<float> GUI_ImpulseEnvelope::toScreen(Point point) const {
    // The inset of one handle radius keeps handles at 0 and 1 wholly inside the component. In one
    // of 108 by 58 pixels the area is 100 by 50 from (4, 4), and the point (0.5, 1) lands at (54,
    // 4), since screen y runs downwards.
    const auto area = getLocalBounds().toFloat().reduced(handleRadius);
    return {area.getX() + point.x * area.getWidth(), area.getBottom() - point.y * area.getHeight()};
}

int GUI_ImpulseEnvelope::pointAt(juce::Point<float> position) const {
    const auto points = getPoints();
    int nearest = -1;
    // Starting at the grab radius rejects anything farther than 8 pixels. As an equal distance
    // also wins, the later of two points lying on each other is the one taken.
    float best = grabRadius;
    for (size_t i = 0; i < points.size(); ++i)
        if (const float distance = toScreen(points[i]).getDistanceFrom(position);
            distance <= best) {
            best = distance;
            nearest = int(i);
        }
    return nearest;
}

void GUI_ImpulseEnvelope::paint(juce::Graphics& g) {
    const auto colour = findColour(Kivo::Colour::accent, true);
    const auto area = getLocalBounds().toFloat().reduced(handleRadius);
    juce::Path curve;
    for (int step = 0; step <= curveSteps; ++step) {
        const float x = float(step) / float(curveSteps);
        const auto point = toScreen({x, valueAt(x), 0.0f});
        if (step == 0)
            curve.startNewSubPath(point);
        else
            curve.lineTo(point);
    }
    // The fill works on a copy, so that the stroke below follows the curve alone and not the sides
    // and baseline that close the shape.
    auto filled = curve;
    filled.lineTo(area.getBottomRight());
    filled.lineTo(area.getBottomLeft());
    filled.closeSubPath();
    g.setColour(colour.withMultipliedAlpha(fillAlpha));
    g.fillPath(filled);
    g.setColour(colour);
    g.strokePath(curve, juce::PathStrokeType(lineWidth));

    const auto points = getPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        const auto centre = toScreen(points[i]);
        const bool active = int(i) == dragged || int(i) == hovered;
        g.setColour(active ? colour.brighter(0.4f) : colour);
        g.fillEllipse(
            juce::Rectangle<float>(2 * handleRadius, 2 * handleRadius).withCentre(centre));
    }
    if (dragged >= 0) {
        const auto centre = toScreen(points[size_t(dragged)]);
        g.setColour(findColour(Kivo::Colour::text, true));
        g.setFont(juce::FontOptions(11.0f));
        // The text sits 14 pixels above the handle, or below it when the handle is within 20
        // pixels of the top, and is then pushed back inside the component.
        const auto box = juce::Rectangle<float>(40.0f, 14.0f)
                             .withCentre(centre.translated(0.0f, centre.y > 20.0f ? -14.0f : 14.0f))
                             .constrainedWithin(getLocalBounds().toFloat());
        g.drawText(getPositionText(points[size_t(dragged)].x), box, juce::Justification::centred);
    }
}

void GUI_ImpulseEnvelope::mouseDown(const juce::MouseEvent& event) {
    dragged = pointAt(event.position);
    repaint();
}

void GUI_ImpulseEnvelope::mouseDrag(const juce::MouseEvent& event) {
    if (dragged < 0)
        return;
    // Starts from the repaired points, changes one and stores the whole set, so a drag also
    // replaces bad stored values elsewhere in the envelope.
    auto points = getPoints();
    const auto area = getLocalBounds().toFloat().reduced(handleRadius);
    auto& point = points[size_t(dragged)];
    point.y = juce::jlimit(0.0f, 1.0f, (area.getBottom() - event.position.y) / area.getHeight());
    // The ends of the response stay where they are; the inner points keep their order.
    if (dragged > 0 && dragged < numPoints - 1)
        point.x = juce::jlimit(points[size_t(dragged) - 1].x, points[size_t(dragged) + 1].x,
                               (event.position.x - area.getX()) / area.getWidth());
    setPoints(points);
    repaint();
    // Called after setPoints(), so the listener finds the new values in the envelope.
    if (onChange)
        onChange();
}

void GUI_ImpulseEnvelope::mouseUp(const juce::MouseEvent&) {
    dragged = -1;
    repaint();
}

void GUI_ImpulseEnvelope::mouseMove(const juce::MouseEvent& event) {
    // Repaints only when the handle under the mouse changes, not on each movement.
    if (const int point = pointAt(event.position); point != hovered) {
        hovered = point;
        repaint();
    }
}
