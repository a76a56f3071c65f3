/// The thin horizontal value slider of the effect tool panels: a track, a thumb and a value bar
/// that starts at zero for a bipolar range. For the message thread.
#pragma once

#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo {

class GUI_FXSlider : public SliderEx {
public:
    explicit GUI_FXSlider(const juce::String& name);

    /// The track and the value bar; 0 takes the theme colour "tint".
    int colourId = 0;

    /// The value bar, in local coordinates; empty when there is none.
    juce::Rectangle<float> getValueBar() const;

    void paint(juce::Graphics& g) override;

private:
    juce::Rectangle<float> getTrack() const;
    juce::Colour getTrackColour() const;
};

} // namespace Kivo
