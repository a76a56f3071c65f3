/// The power switch of sections and effects, optionally with its name beside it. For the message
/// thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_PowerButton : public juce::Button {
public:
    /// `inverted`: lit while the state is off.
    GUI_PowerButton(const juce::String& name, bool inverted, bool withLabel);

    bool isLit() const { return getToggleState() != inverted; }

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    bool inverted;
    bool withLabel;

    static constexpr float unlitAlpha = 0.5f;
    static constexpr float iconBox = 12.5f;
    static constexpr int switchWidth = 14; ///< left of the label
    static constexpr int labelGap = 8;
};

} // namespace Kivo
