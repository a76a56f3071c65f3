/*
 * Fills the component's bounds with one embedded icon, in a colour looked up through the parents
 * at every paint, so a new skin needs only a repaint.
 */
#include "ui/parts/effects/GUI_Icon.h"

#include "services/images/SvgIcons.h"

GUI_Icon::GUI_Icon(const juce::String& name, int iconColourId, const juce::String& iconName)
    : juce::Component(name), colourId(iconColourId), icon(iconName) {
    setInterceptsMouseClicks(false, false);
    setAccessible(false);
}

void GUI_Icon::paint(juce::Graphics& g) {
    g.setColour(findColour(colourId, true));
    g.fillPath(
        Kivo::getAssetSvgIcon(icon, juce::RectanglePlacement::centred, getLocalBounds().toFloat()));
}
