/*
 * Paints a flat horizontal slider on top of a JUCE rotary slider, which supplies the dragging. One
 * track rectangle, worked out afresh from the look-and-feel's layout on each call, places the
 * track, the thumb and the value bar, so the three stay aligned when the slider is resized.
 * Painting goes from back to front: the dim track, the thumb, then the track again in full colour,
 * clipped to the value bar.
 */
#include "ui/widgets/selectors/GUI_FXSlider.h"

#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float trackMargin = 11.0f;                    // pixels at each end
constexpr float trackHeight = 2.0f, trackCorner = 1.0f; // pixels
constexpr float trackAlpha = 0.3f;
// The offset plus half the thumb's width equals the track margin (7.5 + 7 / 2 = 11), so the thumb
// is centred on the track's left end at proportion 0 and on its right end at 1.
constexpr float thumbOffset = 7.5f, thumbWidth = 7.0f, thumbHeight = 6.0f, thumbRise = 7.0f;

} // namespace

GUI_FXSlider::GUI_FXSlider(const juce::String& name) : SliderEx(name) {
    // A rotary style drags relative to the press, so a click alone does not make the value jump to
    // the mouse.
    setSliderStyle(RotaryHorizontalDrag);
    setScrollWheelEnabled(false);
}

juce::Rectangle<float> GUI_FXSlider::getTrack() const {
    // The layout call wants a non-const slider; the cast serves that signature only.
    auto& self = const_cast<GUI_FXSlider&>(*this);
    const auto area = getLookAndFeel().getSliderLayout(self).sliderBounds.toFloat();
    const float centre = area.getY() - 1 + area.getHeight() / 2;
    return {area.getX() + trackMargin, centre, area.getWidth() - 2 * trackMargin, trackHeight};
}

juce::Colour GUI_FXSlider::getTrackColour() const {
    // JUCE answers black for id 0, which vanishes on the skin.
    return findColour(colourId != 0 ? colourId : int(Colour::tint));
}

juce::Rectangle<float> GUI_FXSlider::getValueBar() const {
    auto& self = const_cast<GUI_FXSlider&>(*this);
    const auto track = getTrack();
    const float length = std::max(track.getWidth(), 0.0f);
    const float value = float(self.valueToProportionOfLength(getValue())) * length;
    // With a linear range of -50 to 50 and a track 100 pixels long, zero lies at 50 and the value
    // -20 at 30, so the bar starts at 30 and is 20 long.
    if (getMinimum() < 0.0) {
        const float zero = float(self.valueToProportionOfLength(0.0)) * length;
        return {track.getX() + std::min(value, zero), track.getY(), std::abs(value - zero),
                trackHeight};
    }
    return {track.getX(), track.getY(), std::max(value, 0.0f), trackHeight};
}

void GUI_FXSlider::paint(juce::Graphics& g) {
    const auto track = getTrack();
    const auto colour = greyedUnless(isEnabled(), getTrackColour());
    g.setColour(colour.withMultipliedAlpha(trackAlpha));
    g.fillRoundedRectangle(track, trackCorner);

    const float proportion = float(valueToProportionOfLength(getValue()));
    const juce::Rectangle thumb(track.getX() - trackMargin + thumbOffset +
                                    proportion * track.getWidth(),
                                track.getY() - thumbRise, thumbWidth, thumbHeight);
    g.setColour(greyedUnless(isEnabled(), findColour(Colour::text)));
    g.fillPath(getAssetSvgIcon("slider-thumb", juce::RectanglePlacement::centred, thumb));

    const auto bar = getValueBar();
    // A bipolar slider at zero and any other at its minimum have a bar of no width, and the dim
    // track stays as it is.
    if (bar.isEmpty())
        return;
    juce::Graphics::ScopedSaveState saved(g);
    // Filling the whole track through a clip keeps its rounded ends, while the bar's end inside
    // the track is cut straight. A path as the clip also keeps fractional edges, which an integer
    // rectangle would lose.
    juce::Path clip;
    clip.addRectangle(bar);
    g.reduceClipRegion(clip);
    g.setColour(colour);
    g.fillRoundedRectangle(track, trackCorner);
}

} // namespace Kivo
