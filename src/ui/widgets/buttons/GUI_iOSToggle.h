/// The animated switch of settings pages, with its label beside it: a large switch at the right or
/// a small one at the left. For the message thread.
#pragma once

#include "ui/widgets/buttons/IOSToggle.h"

namespace Kivo {

class GUI_iOSToggle : public IOSToggle {
public:
    GUI_iOSToggle(const juce::String& text, bool largeSwitch, float fontSize);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /// The track, for a component of the current size.
    juce::Rectangle<float> getTrackArea() const;

    bool largeSwitch;
    float fontSize;

    static constexpr int largeWidth = 34, largeHeight = 17;
    static constexpr int smallWidth = 20, smallHeight = 10;
    static constexpr int labelGap = 6;
};

} // namespace Kivo
