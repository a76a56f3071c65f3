/// A picture that fills an embedded icon in a skin colour and lets clicks through. For the message
/// thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GUI_Icon : public juce::Component {
public:
    GUI_Icon(const juce::String& name, int colourId, const juce::String& icon);

    void paint(juce::Graphics& g) override;

private:
    const int colourId;
    const juce::String icon;
};
