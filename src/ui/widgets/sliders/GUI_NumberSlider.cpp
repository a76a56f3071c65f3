/*
 * Draws a number in a box with two arrow buttons at its right, and leaves dragging and keys to the
 * inherited slider. An arrow adds or takes one interval. A double-click puts a text field over the
 * slider, and the text committed there is read back into the value; while the field is open, paint
 * draws only the box.
 */
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Corners.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

namespace Kivo {
namespace {

constexpr float chevronWidth = 8.0f, chevronHeight = 5.0f;
constexpr int textInset = 2;

} // namespace

GUI_NumberSlider::Arrow::Arrow(const juce::String& name, bool isUp) : Button(name), up(isUp) {
    // Kept out of the accessibility tree and the focus order: the slider itself carries the value.
    setAccessible(false);
    setWantsKeyboardFocus(false);
}

void GUI_NumberSlider::Arrow::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(findColour(Colour::text, true));
    const auto box = juce::Rectangle(chevronWidth, chevronHeight)
                         .withCentre(getLocalBounds().toFloat().getCentre());
    g.fillPath(getIconImage(up ? Icons::chevronUp : Icons::chevronDown, 0, box));
}

GUI_NumberSlider::GUI_NumberSlider(const juce::String& name) : SliderEx(name) {
    setTextBoxStyle(NoTextBox, true, 0, 0);
    for (auto* arrow : {&increment, &decrement}) {
        arrow->onClick = [this, arrow] { step(arrow->up ? 1.0 : -1.0); };
        // Shown while the flag is set, as it is from the start.
        addAndMakeVisible(*arrow);
    }
    // Only Return commits here; clicking elsewhere drops the typed text.
    valueEditor.commitOnFocusLost = false;
    valueEditor.onCommit = [this](const juce::String& text) {
        // Listeners are told on a later message, by which time finish has also run onClosed.
        setValue(getValueFromText(text), juce::sendNotificationAsync);
    };
    valueEditor.onClosed = [this] { repaint(); };
}

void GUI_NumberSlider::step(double direction) {
    // setValue holds the result within the range, so an arrow pressed at the end changes nothing.
    setValue(getValue() + direction * getInterval(), juce::sendNotification);
}

void GUI_NumberSlider::setShowArrows(bool shouldShow) {
    showArrows = shouldShow;
    increment.setVisible(shouldShow);
    decrement.setVisible(shouldShow);
    repaint();
}

void GUI_NumberSlider::resized() {
    SliderEx::resized();
    const int width = std::min(getWidth(), arrowWidth);
    // Right-aligned while there is room: a width of 30 gives x = 16. At a width of 10, x = 10 - 10
    // - 2 = -2, which centres the arrow with 2 pixels cut off at each side.
    const int x = getWidth() - width - (arrowWidth - width) / 2;
    const int y = (getHeight() - 2 * arrowHeight) / 2;
    increment.setBounds(x, y, arrowWidth, arrowHeight);
    decrement.setBounds(x, y + arrowHeight, arrowWidth, arrowHeight);
}

void GUI_NumberSlider::paint(juce::Graphics& g) {
    fillRoundedRectangle(g, findColour(Colour::textbox, true), getLocalBounds().toFloat(),
                         getCornerSizeFor(*this, Corner::widget));
    if (valueEditor.isOpen())
        return;
    auto area = juce::Rectangle(textInset, 0, std::max(getWidth() - 2 * textInset, 0), getHeight());
    if (showArrows)
        area.removeFromRight(std::min(getWidth(), arrowWidth));
    g.setColour(findColour(Colour::text, true));
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    g.drawText(getTextFromValue(getValue()), area, juce::Justification::centred, false);
}

void GUI_NumberSlider::mouseDoubleClick(const juce::MouseEvent&) {
    // The base class is not called, so a double-click starts typing and does not return to the
    // default value.
    auto& editor = createEditor();
    editor.grabFocusAndSelect();
}

TextEditorEx& GUI_NumberSlider::createEditor() {
    auto* parent = getParentComponent();
    auto& editor =
        valueEditor.open(parent != nullptr ? *parent : *this, getTextFromValue(getValue()));
    // Inside the parent the field takes the slider's bounds; in a slider without a parent it
    // starts at 0, 0. The focus is left to the caller.
    editor.setBounds(parent != nullptr ? getBounds() : getLocalBounds());
    // Every character is let through: the slider's reading takes decimal commas, exponents and
    // units, and leaves the value as it was for a text that holds no number.
    editor.setJustification(juce::Justification::centred);
    // It covers the slider, arrows and all, and looks like it: the field's own black box and
    // outline would stand out on the page.
    editor.setColour(juce::TextEditor::backgroundColourId, findColour(Colour::textbox, true));
    editor.setColour(juce::TextEditor::textColourId, findColour(Colour::text, true));
    for (const int id :
         {juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId})
        editor.setColour(id, juce::Colours::transparentBlack);
    // The text is already in the field, so a font set for new text alone would miss it.
    editor.applyFontToAllText(getFontFor(*this, FontWeight::medium, textHeight));
    repaint();
    return editor;
}

} // namespace Kivo
