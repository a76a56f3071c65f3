/*
 * Draws the two wheels and turns presses into values; dragging itself stays with the slider base
 * class. Both wheels share one paint routine, which places the thumb from the current value within
 * its range. Resets go through the rest value that each class supplies, and the pitch wheel also
 * returns to its centre on release.
 */
#include "ui/widgets/keyboard/Wheels.h"

#include "ui/graphics/Colours.h"

#include <algorithm>

namespace Kivo {
namespace {

const juce::Colour wellColour{0xFF080A0D};
const juce::Colour thumbLight{0xFF4A535E}, thumbMiddle{0xFF394049}, thumbDark{0xFF13161B};
constexpr double thumbMiddleAt = 0.6823;
constexpr float outlineAlpha = 0.1f;
constexpr float outlineInset = 0.75f, outlineCorner = 3.25f, outlineWidth = 1.5f; // pixels
constexpr float wellInset = 1.5f, wellCorner = 4.0f;                              // pixels
constexpr float trackInset = 3.5f, thumbCorner = 3.0f;                            // pixels
constexpr float thumbShare = 0.62f;                 // of the track's width
constexpr float gripInset = 3.5f, gripSpace = 4.0f; // pixels, each side

/// The owner hears of a reset at once: told on a later turn, it could first be told by the host of
/// the drag that came before and show that again, so that a released pitch wheel stayed bent.
constexpr auto restNotification = juce::sendNotificationSync;

/// Never narrower or lower than nothing.
juce::Rectangle<float> inset(juce::Rectangle<float> area, float by) {
    // A width of 2 inset by 1.5 gives 0 rather than -1.
    return {area.getX() + by, area.getY() + by, std::max(area.getWidth() - 2 * by, 0.0f),
            std::max(area.getHeight() - 2 * by, 0.0f)};
}

// The middle stop stays the same whichever way round the outer colours are given, so swapping them
// turns a raised look into a sunken one.
void fillGradient(juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top,
                  juce::Colour bottom) {
    juce::ColourGradient gradient(top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false);
    gradient.addColour(thumbMiddleAt, thumbMiddle);
    g.setGradientFill(gradient);
    g.fillRoundedRectangle(area, corner);
}

} // namespace

ModWheel::ModWheel() : Slider(RotaryVerticalDrag, NoTextBox) {
    setName("modWheel");
    setTitle("modWheel");
    // An interval of 0 leaves the value continuous, without steps.
    setRange(0.0, 1.0, 0.0);
}

void ModWheel::mouseDown(const juce::MouseEvent& event) {
    if (event.mods.isPopupMenu()) {
        // Returns before the base class sees the press, so a reset does not also begin a slider
        // drag.
        setValue(getRestValue(), restNotification);
        return;
    }
    Slider::mouseDown(event);
}

void ModWheel::paint(juce::Graphics& g) {
    const auto b = getLocalBounds().toFloat();
    g.setColour(findColour(Colour::text).withAlpha(outlineAlpha));
    g.drawRoundedRectangle(inset(b, outlineInset), outlineCorner, outlineWidth);
    g.setColour(wellColour);
    g.fillRoundedRectangle(inset(b, wellInset), wellCorner);

    const float trackWidth = std::max(b.getWidth() - 2 * trackInset, 0.0f);
    const float trackHeight = std::max(b.getHeight() - 2 * trackInset, 0.0f);
    const float top = b.getY() + trackInset;
    const float thumbHeight = thumbShare * trackWidth;
    const double range = getMaximum() - getMinimum();
    // An empty range would divide by zero, so it puts the thumb at the bottom.
    const float proportion = range > 0.0 ? float((getValue() - getMinimum()) / range) : 0.0f;
    // At 27 by 107 pixels the track is 20 by 100 and the thumb 12.4 high: value 1 puts its top at
    // 3.5, value 0.5 at 47.3 and value 0 at 91.1, where it ends flush with the track.
    const float thumbY = top + (trackHeight - thumbHeight) * (1.0f - proportion);
    fillGradient(g, {b.getX() + trackInset, thumbY, trackWidth, thumbHeight}, thumbCorner,
                 thumbLight, thumbDark);

    const float gripWidth = std::max(trackWidth - 2 * gripInset, 0.0f);
    const float gripHeight = std::max(thumbHeight - 2 * gripSpace, 0.0f);
    fillGradient(g, {b.getX() + trackInset + gripInset, thumbY + gripSpace, gripWidth, gripHeight},
                 gripHeight * 0.5f, thumbDark, thumbLight);
}

PitchBend::PitchBend() {
    setName("pitchBend");
    setTitle("pitchBend");
}

void PitchBend::mouseUp(const juce::MouseEvent& event) {
    // The base class finishes the drag first, so the centre is the last value the owner hears.
    ModWheel::mouseUp(event);
    setValue(centre, restNotification);
}

} // namespace Kivo
