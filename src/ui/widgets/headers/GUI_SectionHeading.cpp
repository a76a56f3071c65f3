/*
 * Draws one line of text and runs a callback when it is clicked. Case and font are worked out anew
 * for each paint, so `text` keeps the case it was given and a changed member or property shows at
 * the next repaint.
 */
#include "ui/widgets/headers/GUI_SectionHeading.h"

#include "base/text/Text.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {

GUI_SectionHeading::GUI_SectionHeading(const juce::String& headingText)
    : Component(headingText), text(headingText) {
    // The accessible title and the component name come from the constructor's text; a later change
    // of `text` does not reach them.
    setTitle(headingText);
}

juce::String GUI_SectionHeading::getShownText() const {
    if (upperCase)
        return text.toUpperCase();
    return titleCase ? juce::String(toTitleCase(text.toStdString())) : text;
}

juce::Font GUI_SectionHeading::getHeadingFont() const {
    const auto& properties = getProperties();
    const float height = float(double(properties.getWithDefault("size", fontSize)));
    const int weight = int(properties.getWithDefault("weight", fontWeight));
    return getFontFor(*this, weight, height);
}

void GUI_SectionHeading::paint(juce::Graphics& g) {
    g.setColour(findColour(Colour::text));
    g.setFont(getHeadingFont());
    g.drawText(getShownText(), getLocalBounds(), juce::Justification::centredLeft, true);
}

void GUI_SectionHeading::mouseUp(const juce::MouseEvent& event) {
    if (!event.mouseWasDraggedSinceMouseDown() && onClick)
        onClick();
}

} // namespace Kivo
