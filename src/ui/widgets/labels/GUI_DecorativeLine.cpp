/*
 * Strokes a one-pixel path whose shape depends on the component's height at the time of painting.
 * It takes no part in focus, clicks or accessibility.
 */
#include "ui/widgets/labels/GUI_DecorativeLine.h"

namespace Kivo {
namespace {

constexpr int tallestStraightLine = 3;
constexpr float bracketCurve = 4.5f; ///< how far up from the bottom the bracket starts to bend
constexpr float bracketFoot = 5.0f;  ///< where the bend ends, from the left edge

} // namespace

GUI_DecorativeLine::GUI_DecorativeLine(const juce::String& name, int colour, float lineAlpha)
    : Component(name), colourId(colour), alpha(lineAlpha) {
    setAccessible(false);
    setWantsKeyboardFocus(false);
    setInterceptsMouseClicks(false, false);
}

void GUI_DecorativeLine::paint(juce::Graphics& g) {
    // Parents are not asked for the colour: it comes from the component itself or its
    // look-and-feel.
    const auto colour = findColour(colourId, false);
    g.setColour(colour.withMultipliedAlpha(alpha));
    const auto bounds = getLocalBounds().toFloat();
    // Half a pixel of inset on each side centres the stroke on whole pixels and keeps it inside
    // the bounds.
    const float width = std::max(bounds.getWidth() - 1.0f, 0.0f);
    const float height = std::max(bounds.getHeight() - 1.0f, 0.0f);
    const float x = bounds.getX() + 0.5f, y = bounds.getY() + 0.5f;

    juce::Path line;
    if (getHeight() <= tallestStraightLine) {
        line.startNewSubPath(x, y + height / 2.0f);
        line.lineTo(x + width, y + height / 2.0f);
    } else {
        // At a height of 20 the line runs down from 0.5 to 15, bends to the point (5, 19.5) and
        // goes on to the right.
        line.startNewSubPath(x, y);
        line.lineTo(x, y + height - bracketCurve);
        line.quadraticTo(x, y + height, bounds.getX() + bracketFoot, y + height);
        line.lineTo(x + width, y + height);
    }
    g.strokePath(line, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved,
                                            juce::PathStrokeType::rounded));
}

} // namespace Kivo
