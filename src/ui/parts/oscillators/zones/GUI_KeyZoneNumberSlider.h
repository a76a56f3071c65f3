/// The number field of the oscillator's key and velocity ranges: a small rounded box with the value
/// in its middle, greyed while disabled and darker under the mouse. For the message thread.
#pragma once

#include "ui/widgets/sliders/GUI_NumberSlider.h"

class GUI_KeyZoneNumberSlider : public Kivo::GUI_NumberSlider {
public:
    using GUI_NumberSlider::GUI_NumberSlider;

    void paint(juce::Graphics& g) override;

    static constexpr float defaultRadius = 2.0f;
    static constexpr float textHeight = 8.0f;
    static constexpr float hoverDarkening = 0.2f;
};
