/// A display-like panel that makes its own read-outs, buttons and text fields, as the sample-import
/// and information panels have them. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

#include <memory>
#include <vector>

namespace Kivo {

class TextEditorEx;

/// A read-out of one line.
class GUI_LCD_Label : public juce::Component {
public:
    explicit GUI_LCD_Label(const juce::String& text);

    void setText(const juce::String& text);
    const juce::String& getText() const { return text; }

    void paint(juce::Graphics& g) override;
    void enablementChanged() override;

private:
    juce::String text;
};

/// A button that opens a choice, with a chevron at its right.
class GUI_LCD_Button : public juce::Button {
public:
    explicit GUI_LCD_Button(const juce::String& text);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void enablementChanged() override;
};

class GUI_LCD_Group : public SkinnedComponent {
public:
    GUI_LCD_Group(const juce::String& name, int backgroundColourId);
    ~GUI_LCD_Group() override;

    /// Each goes into `parent`, or into the group when there is none, and lives as long as the
    /// group.
    GUI_LCD_Label& addLabel(const juce::String& text, juce::Component* parent = nullptr);
    GUI_LCD_Button& addButton(const juce::String& text, juce::Component* parent = nullptr);
    TextEditorEx& addTextEditor(const juce::String& name, juce::Component* parent = nullptr);

    void paint(juce::Graphics& g) override;
    void skinChanged() override;
    void enablementChanged() override;

    bool drawsBackground = true;
    int backgroundColourId;

private:
    void styleField(TextEditorEx& field) const;

    std::vector<std::unique_ptr<GUI_LCD_Label>> labels;
    std::vector<std::unique_ptr<GUI_LCD_Button>> buttons;
    std::vector<std::unique_ptr<TextEditorEx>> textEditors;
};

} // namespace Kivo
