/// A text field in a rounded frame, with a focus outline and an icon before the text. For the
/// message thread.
#pragma once

#include "ui/widgets/text/TextEditorEx.h"

namespace Kivo {

class IconTextEditor : public juce::Component, public juce::TextEditor::Listener {
public:
    explicit IconTextEditor(const juce::String& iconName);
    ~IconTextEditor() override;

    /// The side of the icon's square, at the left.
    virtual int getIconSize() { return getHeight(); }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override { editor.grabKeyboardFocus(); }
    void textEditorTextChanged(juce::TextEditor&) override;

    /// Owners set its font, colours, placeholder and change callback.
    TextEditorEx editor;
    /// The corner as a share of half the icon size or, if negative, in pixels.
    float cornerFactor = 0.0f;
    juce::String iconName;

protected:
    float getCornerSize();
};

} // namespace Kivo
