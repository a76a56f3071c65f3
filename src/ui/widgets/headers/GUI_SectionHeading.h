/// A clickable heading of the kit: a line of text in the skin's text colour whose size and weight
/// a layout document may set through the component properties "size" and "weight". For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class GUI_SectionHeading : public juce::Component {
public:
    explicit GUI_SectionHeading(const juce::String& text);

    /// The text as it is drawn.
    juce::String getShownText() const;
    juce::Font getHeadingFont() const;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

    std::function<void()> onClick; ///< on a click that was not a drag
    juce::String text;
    bool upperCase = false;
    bool titleCase = true; ///< when not upper case
    float fontSize = 15.0f;
    int fontWeight = 500;
};

} // namespace Kivo
