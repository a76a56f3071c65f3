/*
 * Fills its area with a colour looked up through its parents, and keeps the component's opaque
 * flag in step with that colour, its alpha and the corners. The flag is worked out again when the
 * parents, the look-and-feel, the colours or the alpha change.
 */
#include "ui/widgets/labels/GUI_Filler.h"

#include "ui/graphics/Drawing.h"

namespace Kivo {
namespace {

// Follows the same sources as an inherited colour lookup: the component, its parents, then the
// look-and-feel.
bool isColourResolvable(const juce::Component& component, int colourId) {
    for (auto* level = &component; level != nullptr; level = level->getParentComponent())
        if (level->isColourSpecified(colourId))
            return true;
    return component.getLookAndFeel().isColourSpecified(colourId);
}

} // namespace

GUI_Filler::GUI_Filler(const juce::String& name, int colour, Corner corners, int mask,
                       float fillAlpha)
    : Component(name), colourId(colour), cornerStyle(corners), cornerMask(mask), alpha(fillAlpha) {
    setWantsKeyboardFocus(false);
    setInterceptsMouseClicks(false, true);
}

void GUI_Filler::setFillAlpha(float newAlpha) {
    if (newAlpha == alpha)
        return;
    alpha = newAlpha;
    updateOpaqueness();
    repaint();
}

void GUI_Filler::updateOpaqueness() {
    // Looking up a colour that nobody has set trips an assertion in JUCE, so the flag waits until
    // one is found.
    if (!isColourResolvable(*this, colourId))
        return;
    const auto colour = findColour(colourId, true).withMultipliedAlpha(alpha);
    // An opaque component must paint every pixel, which rounded corners do not.
    setOpaque(colour.isOpaque() && !isRounded());
}

void GUI_Filler::paint(juce::Graphics& g) {
    const auto colour = findColour(colourId, true).withMultipliedAlpha(alpha);
    if (colour.isTransparent())
        return;
    if (!isRounded()) {
        g.fillAll(colour);
        return;
    }
    const auto bounds = getLocalBounds().toFloat();
    // Half the shorter side is the limit: 40 by 10 pixels allows a radius of at most 5.
    const float radius = std::min({bounds.getHeight() / 2.0f, bounds.getWidth() / 2.0f,
                                   getCornerSizeFor(*this, cornerStyle)});
    drawRoundedRectangle(g, colour, cornerMask, juce::Colours::transparentBlack, bounds, radius,
                         1.0f);
}

} // namespace Kivo
