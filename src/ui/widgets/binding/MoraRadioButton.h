/// A toggle that stands for one value of a field: on exactly while the field holds it. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class MoraRadioButton : public juce::ToggleButton {
public:
    explicit MoraRadioButton(const juce::String& text = {}, int value = 0)
        : ToggleButton(text), radioValue(value) {
        setClickingTogglesState(true);
    }

    int radioValue;
};

} // namespace Kivo
