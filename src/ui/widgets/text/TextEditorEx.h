/// The editor's one text field: a font that follows the height, focus only by its own rules, and
/// focus lost to any click outside it. For the message thread.
#pragma once

#include "ui/graphics/PanelDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class TextEditorEx : public juce::TextEditor, public FramedByOwner {
public:
    explicit TextEditorEx(const juce::String& name = {}, juce::juce_wchar passwordCharacter = 0);
    ~TextEditorEx() override;

    void setFontFollowsHeight(bool shouldFollow) { fontFollowsHeight = shouldFollow; }

    /// A single click focuses the field.
    void setPassClicks() { editOnDoubleClick = false; }

    /// The framework's own click-to-focus.
    void useStandardFocusOnClick();

    void grabFocusAndSelect();

    /// A press outside this screen rectangle takes the focus away; the field's own by default.
    std::function<juce::Rectangle<int>()> clickInsideArea;
    /// Sees a key first; true consumes it.
    std::function<bool(const juce::KeyPress&)> keyFilter;
    /// Takes the focus after Return or Escape; without one, nothing keeps it.
    juce::Component::SafePointer<juce::Component> focusAfterEditing;

    bool fontFollowsHeight = true;
    bool editOnDoubleClick = true;
    bool temporaryFocus = true;

    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    void returnPressed() override;
    void escapePressed() override;
    juce::Rectangle<int> getCaretRectangleForCharIndex(int index) const override;

private:
    /// Hears every press of the application while the field has the focus, which a press outside
    /// it gives away.
    struct ClickOutsideListener final : juce::MouseListener {
        explicit ClickOutsideListener(TextEditorEx& owner) : editor(owner) {}
        void mouseDown(const juce::MouseEvent& event) override;
        TextEditorEx& editor;
    };

    void hearPressesOutside(bool hear);
    void followFocusRule();
    void handOverFocus();
    void tellContainer();
    juce::Font heightFont(const juce::Font& font) const;

    ClickOutsideListener listener{*this};
    bool hasFocus = false;
    bool hearingOutside = false;
    bool mouseDownStartedHere = false;
    bool initialWantsFocus = false;
    bool initialWantsFocusRecorded = false;
};

} // namespace Kivo
