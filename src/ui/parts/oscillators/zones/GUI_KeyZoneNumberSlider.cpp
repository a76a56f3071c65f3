/*
 * Paints the field as a rounded box with its value centred, and paints nothing while the value is
 * being edited.
 */
#include "ui/parts/oscillators/zones/GUI_KeyZoneNumberSlider.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

void GUI_KeyZoneNumberSlider::paint(juce::Graphics& g) {
    if (isEditing())
        return;
    const bool enabled = isEnabled();
    auto box = findColour(Kivo::Colour::textbox, false);
    // Being disabled outranks the mouse, so a greyed box does not darken under it.
    if (!enabled)
        box = Kivo::greyed(box);
    else if (isMouseOverOrDragging(true))
        box = box.darker(hoverDarkening);
    // A component property named radius, where set, replaces the default of 2 for that one field.
    const float radius = float(getProperties().getWithDefault("radius", defaultRadius));
    const auto area = getLocalBounds().toFloat();
    Kivo::drawRoundedRectangle(g, box, Kivo::CornerMask::all, juce::Colours::transparentBlack, area,
                               radius, 0.0f);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, textHeight));
    g.setColour(Kivo::greyedUnless(enabled, findColour(Kivo::Colour::text, true)));
    g.drawText(getTextFromValue(getValue()), area, juce::Justification::centred, false);
}
