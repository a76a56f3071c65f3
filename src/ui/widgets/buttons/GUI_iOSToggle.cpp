/*
 * Draws the track, the thumb and the label from the knob position that the base class animates.
 * Track and label are placed from the same clamped switch width, so they keep apart in either
 * layout.
 */
#include "ui/widgets/buttons/GUI_iOSToggle.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr float onTrackAlpha = 0.3f, offThumbAlpha = 0.3f;
constexpr float thumbInset = 2.0f;

} // namespace

GUI_iOSToggle::GUI_iOSToggle(const juce::String& text, bool large, float size)
    : IOSToggle(text), largeSwitch(large), fontSize(size) {
    setButtonText(text);
    setWantsKeyboardFocus(false);
}

juce::Rectangle<float> GUI_iOSToggle::getTrackArea() const {
    const int width = getWidth();
    const float middle = static_cast<float>(getHeight()) / 2.0f;
    if (largeSwitch) {
        // At width 200 the track runs from 200 - 17 - 17 = 166 to the right edge. In a button
        // narrower than the track it is centred and overhangs both sides equally: at width 20 it
        // starts at -7.
        const int s = std::min(width, largeWidth);
        return {static_cast<float>(width) - largeWidth / 2.0f - static_cast<float>(s) / 2.0f,
                middle - largeHeight / 2.0f, largeWidth, largeHeight};
    }
    const int s = std::min(width, smallWidth);
    return {static_cast<float>(s) / 2.0f - smallWidth / 2.0f, middle - smallHeight / 2.0f,
            smallWidth, smallHeight};
}

void GUI_iOSToggle::paintButton(juce::Graphics& g, bool, bool) {
    const bool enabled = isEnabled();
    const auto colour = [&](int id) { return greyedUnless(enabled, findColour(id, true)); };
    const auto tint = colour(Colour::tint);
    const auto onTrack = tint.withAlpha(onTrackAlpha);
    const auto offTrack = colour(Colour::textbox);
    const auto thumbOff = colour(Colour::text).withAlpha(offThumbAlpha);

    const float position = getKnobPosition();
    // Squaring makes the colours lag behind the thumb: at position 0.6 they are mixed to 0.36.
    // Both ends stay exact, since 0 and 1 are their own squares.
    const float mix = position * position;
    const auto track = getTrackArea();
    g.setColour(offTrack.interpolatedWith(onTrack, mix));
    g.fillRoundedRectangle(track, track.getHeight() / 2.0f);
    const float diameter = std::max(track.getHeight() - 2.0f * thumbInset, 0.0f);
    g.setColour(thumbOff.interpolatedWith(tint, mix));
    // The thumb travels by track width less height. In the large switch that is 17, so its left
    // edge goes from 2 to 19 and, at 13 wide, it ends 2 short of the track's end.
    g.fillEllipse(track.getX() + thumbInset + (track.getWidth() - track.getHeight()) * position,
                  track.getY() + thumbInset, diameter, diameter);

    if (getButtonText().isEmpty())
        return;
    const int width = getWidth();
    const int s = std::min(width, largeSwitch ? largeWidth : smallWidth);
    const int gap = std::min(width - s, labelGap);
    // At width 200 the large switch leaves its label 0 to 160, and the small one 26 to 200.
    const juce::Rectangle label(largeSwitch ? 0 : s + gap, 0, width - s - gap, getHeight());
    g.setColour(colour(Colour::text));
    g.setFont(getFontFor(*this, FontWeight::medium, fontSize));
    g.drawText(getButtonText(), label, juce::Justification::centredLeft, false);
}

} // namespace Kivo
