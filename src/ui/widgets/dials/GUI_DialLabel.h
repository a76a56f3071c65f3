/// The caption under a dial or slider, drawn like the dials' own labels. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_DialLabel : public juce::Component {
public:
    /// `styleName` is the dial style whose label size the caption takes.
    GUI_DialLabel(const juce::String& styleName, const juce::String& text);

    void setText(const juce::String& text);
    const juce::String& getText() const { return text; }

    /// Under a look-and-feel that is not the skinned one it paints nothing.
    void paint(juce::Graphics& g) override;

    juce::Justification justification = juce::Justification::centred;
    juce::String fontStyle;
    bool titleCase = false;

private:
    juce::String text;
};

} // namespace Kivo
