/*
 * Draws one text in the font and colour of its skinned base class. Changes to text or alpha
 * repaint only if the value differs.
 */
#include "ui/widgets/labels/GUI_Label.h"

namespace Kivo {

// The text serves as the component's name too.
GUI_Label::GUI_Label(const juce::String& labelText, int colourId, FontStyle style,
                     juce::Justification placement)
    : GUI_Label(labelText, labelText, colourId, style, placement) {}

GUI_Label::GUI_Label(const juce::String& name, const juce::String& labelText, int colourId,
                     FontStyle style, juce::Justification placement)
    : SkinnedComponent(name, {colourId}, style), justification(placement), text(labelText) {
    setWantsKeyboardFocus(false);
}

void GUI_Label::setText(const juce::String& newText) {
    if (newText == text)
        return;
    // The title, which screen readers announce, follows the text; the component's name stays as
    // constructed, so lookups by name survive a new text.
    setTitle(newText);
    text = newText;
    repaint();
}

void GUI_Label::setTextAlpha(float newAlpha) {
    if (newAlpha == alpha)
        return;
    alpha = newAlpha;
    repaint();
}

void GUI_Label::paint(juce::Graphics& g) {
    const auto colour = findColour(0, true).withMultipliedAlpha(alpha);
    // At an alpha of 0 nothing is drawn.
    if (colour.isTransparent())
        return;
    g.setColour(colour);
    g.setFont(getFont());
    // A text longer than its place ends in an ellipsis, never in half a letter.
    g.drawText(text, getLocalBounds(), justification, true);
}

} // namespace Kivo
