/// The switch between a bipolar and a unipolar modulation amount: a full ring or a half one. For
/// the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_BipolarButton : public juce::Button {
public:
    explicit GUI_BipolarButton(const juce::String& name);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

} // namespace Kivo
