/*
 * Paints a single line of text with the label size of a named dial style, looked up at each paint
 * so that a changed style needs only a repaint. The public fields are read then too, so whoever
 * changes one must call repaint().
 */
#include "ui/widgets/dials/GUI_DialLabel.h"

#include "base/text/Text.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"

namespace Kivo {

GUI_DialLabel::GUI_DialLabel(const juce::String& styleName, const juce::String& caption)
    : Component(caption + "L"), fontStyle(styleName), text(caption) {}

void GUI_DialLabel::setText(const juce::String& caption) {
    if (caption == text)
        return;
    text = caption;
    repaint();
}

void GUI_DialLabel::paint(juce::Graphics& g) {
    auto* look = GUI_LookAndFeel::of(*this);
    if (look == nullptr)
        return;
    const float height = look->getDialStyle(fontStyle).labelSize;
    g.setColour(findColour(Colour::label, true));
    g.setFont(look->getFont(FontWeight::semiBold, height));
    // Title case affects only what is drawn; getText() still returns the text as it was set.
    const auto shown =
        titleCase ? juce::String::fromUTF8(toTitleCase(utf8View(text)).c_str()) : text;
    g.drawText(shown, getLocalBounds(), justification, false);
}

} // namespace Kivo
