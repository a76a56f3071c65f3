/*
 * Extends the framework's text field with a focus that can be limited to the time of an edit, and
 * with a font and indents that follow its height. Gaining focus switches on the caret and two
 * desktop listeners, and losing it switches them off. Return, Escape or a press outside ends the
 * edit. Where focus is temporary, the wish for it is raised just around the grab, so the field is
 * otherwise passed over.
 */
#include "ui/widgets/text/TextEditorEx.h"

#include "ui/graphics/LookAndFeel.h"
#include "ui/widgets/text/DesktopListeners.h"
#include "ui/widgets/text/IconTextEditor.h"

namespace Kivo {
namespace {

constexpr float indentShare = 0.125f; // of the height
constexpr float fontShare = 0.75f;    // of the height
constexpr int caretShortening = 15;   // the caret loses this fraction of its height

} // namespace

TextEditorEx::TextEditorEx(const juce::String& name, juce::juce_wchar passwordCharacter)
    : TextEditor(name, passwordCharacter) {
    setJustification(juce::Justification::centredLeft);
    setBorder(juce::BorderSize<int>(0));
    setSelectAllWhenFocused(true);
    setWantsKeyboardFocus(false);
    // The framework's caret blinks on a timer of its own for as long as it exists, focused or not,
    // which every field of an editor left open would pay: it exists only while the field edits.
    setCaretVisible(false);
    setHeardByDesktop(*this, false);
}

TextEditorEx::~TextEditorEx() {
    // The desktop outlives the field and would keep a pointer to its listener.
    hearPressesOutside(false);
}

void TextEditorEx::hearPressesOutside(bool hear) {
    // While the desktop has a listener it asks for the pointer ten times a second, awake or not.
    if (hear == hearingOutside)
        return;
    hearingOutside = hear;
    if (hear)
        juce::Desktop::getInstance().addGlobalMouseListener(&listener);
    else
        juce::Desktop::getInstance().removeGlobalMouseListener(&listener);
}

void TextEditorEx::useStandardFocusOnClick() {
    temporaryFocus = false;
    setWantsKeyboardFocus(true);
}

void TextEditorEx::grabFocusAndSelect() {
    // A component that does not want focus cannot grab it, so the wish is raised first. Lowering
    // it afterwards does not take away the focus already gained.
    setWantsKeyboardFocus(true);
    grabKeyboardFocus();
    setWantsKeyboardFocus(!temporaryFocus);
    selectAll();
}

juce::Font TextEditorEx::heightFont(const juce::Font& font) const {
    return font.withHeight(fontShare * static_cast<float>(getHeight()));
}

void TextEditorEx::resized() {
    TextEditor::resized();
    // A height of 24 gives an indent of 3 at the top and 3 + 1 = 4 at the left.
    const int indent = static_cast<int>(static_cast<float>(getHeight()) * indentShare);
    setIndents(indent + indent / 2, indent);
    if (!isMultiLine() && fontFollowsHeight)
        applyFontToAllText(heightFont(getFont()));
}

void TextEditorEx::lookAndFeelChanged() {
    TextEditor::lookAndFeelChanged();
    // A new look may bring another typeface, so the font is fetched afresh here, while a mere
    // resize rescales the current one.
    if (!isMultiLine() && fontFollowsHeight)
        applyFontToAllText(
            getFontFor(*this, FontWeight::medium, fontShare * static_cast<float>(getHeight())));
    followFocusRule();
}

void TextEditorEx::parentHierarchyChanged() {
    TextEditor::parentHierarchyChanged();
    followFocusRule();
}

void TextEditorEx::followFocusRule() {
    auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel());
    if (look == nullptr)
        return;
    // Recorded once, before the first overwrite below. Later calls would read back their own
    // result, and a field made reachable by keyboard could not return to its first setting.
    if (!initialWantsFocusRecorded) {
        initialWantsFocus = getWantsKeyboardFocus();
        initialWantsFocusRecorded = true;
    }
    setWantsKeyboardFocus(look->isKeyboardAccessible() || initialWantsFocus);
}

bool TextEditorEx::keyPressed(const juce::KeyPress& key) {
    // The filter sees each key first and can keep it from the field, as the search box does with
    // the arrow keys.
    if (keyFilter && keyFilter(key))
        return true;
    return TextEditor::keyPressed(key);
}

void TextEditorEx::mouseDown(const juce::MouseEvent& event) {
    // Kept for the release and the double-click, which ignore a press that began on another
    // component.
    mouseDownStartedHere = event.originalComponent == this;
    TextEditor::mouseDown(event);
}

void TextEditorEx::mouseUp(const juce::MouseEvent& event) {
    if (!mouseDownStartedHere)
        return;
    if (editOnDoubleClick) {
        TextEditor::mouseUp(event);
        return;
    }
    // Editing starts on release and needs the pointer still over the field, so a press that is
    // dragged away starts nothing.
    if (temporaryFocus && !getWantsKeyboardFocus() &&
        hitTest(event.getEventRelativeTo(this).x, event.getEventRelativeTo(this).y)) {
        setWantsKeyboardFocus(true);
        grabKeyboardFocus();
        setWantsKeyboardFocus(false);
    }
}

void TextEditorEx::mouseDoubleClick(const juce::MouseEvent& event) {
    if (!mouseDownStartedHere)
        return;
    // The first double-click starts the edit; once the field has focus, a double-click goes to the
    // framework, which selects a word.
    if (editOnDoubleClick && !hasKeyboardFocus(true)) {
        setWantsKeyboardFocus(true);
        grabKeyboardFocus();
        setWantsKeyboardFocus(!temporaryFocus);
        return;
    }
    TextEditor::mouseDoubleClick(event);
}

void TextEditorEx::focusGained(FocusChangeType cause) {
    applyFontToAllText(getFont());
    setCaretVisible(true);
    TextEditor::focusGained(cause);
    hasFocus = true;
    // Both registrations last as long as the focus: the framework's own listener, and the one that
    // ends the edit on a press elsewhere.
    setHeardByDesktop(*this, true);
    hearPressesOutside(true);
    tellContainer();
}

void TextEditorEx::focusLost(FocusChangeType cause) {
    TextEditor::focusLost(cause);
    setCaretVisible(false);
    hasFocus = false;
    setHeardByDesktop(*this, false);
    hearPressesOutside(false);
    // Focus may have selected the whole text, and that selection should not stay visible after the
    // edit.
    setHighlightedRegion({});
    applyFontToAllText(getFont());
    tellContainer();
}

void TextEditorEx::tellContainer() {
    // The container draws the focus outline, so it must repaint when the focus comes or goes. Any
    // other parent is left alone.
    if (auto* container = dynamic_cast<IconTextEditor*>(getParentComponent()))
        container->repaint();
}

void TextEditorEx::returnPressed() {
    TextEditor::returnPressed();
    handOverFocus();
}

void TextEditorEx::escapePressed() {
    TextEditor::escapePressed();
    handOverFocus();
}

void TextEditorEx::handOverFocus() {
    // With no component to go to, the focus is dropped altogether.
    if (auto* next = focusAfterEditing.getComponent())
        next->grabKeyboardFocus();
    else
        juce::Component::unfocusAllComponents();
}

juce::Rectangle<int> TextEditorEx::getCaretRectangleForCharIndex(int index) const {
    auto caret = TextEditor::getCaretRectangleForCharIndex(index);
    const int height = caret.getHeight();
    // A caret of 30 pixels becomes 28; below 15 the integer division gives 0 and the height stays.
    return caret.withHeight(std::max(0, height - height / caretShortening));
}

void TextEditorEx::ClickOutsideListener::mouseDown(const juce::MouseEvent& event) {
    if (!editor.hasKeyboardFocus(true))
        return;
    // Both the area and the press are in screen coordinates. An owner can widen the area to parts
    // of its own around the field, where a press then keeps the edit going.
    const auto inside =
        editor.clickInsideArea ? editor.clickInsideArea() : editor.getScreenBounds();
    if (!inside.contains(event.getScreenPosition()))
        editor.giveAwayKeyboardFocus();
}

} // namespace Kivo
