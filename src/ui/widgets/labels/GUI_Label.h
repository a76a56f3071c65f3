/// A line of text in a skin colour and font style, the caption that every page places. For the
/// message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

namespace Kivo {

class GUI_Label : public SkinnedComponent {
public:
    GUI_Label(const juce::String& text, int colourId, FontStyle fontStyle,
              juce::Justification justification);
    GUI_Label(const juce::String& name, const juce::String& text, int colourId, FontStyle fontStyle,
              juce::Justification justification);

    /// An equal text changes nothing.
    void setText(const juce::String& text);
    const juce::String& getText() const { return text; }

    /// Multiplies the colour's own.
    void setTextAlpha(float alpha);

    void paint(juce::Graphics& g) override;
    void colourChanged() override { repaint(); }

    juce::Justification justification;

private:
    float alpha = 1.0f;
    juce::String text;
};

} // namespace Kivo
