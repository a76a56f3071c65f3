/// A button that draws nothing: a click area over something that draws itself, such as a section's
/// title. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_InvisibleButton : public juce::Button {
public:
    explicit GUI_InvisibleButton(const juce::String& name) : juce::Button(name) {}

    void paintButton(juce::Graphics&, bool, bool) override {}
};

} // namespace Kivo
