/*
 * Fills its bounds with a colour asked of the context at each paint, so no colour is stored here.
 * Only a change of level triggers a repaint; whoever changes the public mode or index must repaint
 * as well.
 */
#include "ui/widgets/labels/GUI_AccentBar.h"

#include "ui/graphics/Drawing.h"
#include "ui/widgets/WidgetContext.h"

#include <cmath>
#include <limits>

namespace Kivo {

GUI_AccentBar::GUI_AccentBar(WidgetContext* widgetContext, Mode barMode, int barIndex)
    : Component("accent"), mode(barMode), index(barIndex), context(widgetContext) {
    setAccessible(false);
    setInterceptsMouseClicks(false, false);
}

bool GUI_AccentBar::nearlyEqual(float a, float b) {
    // Infinity minus infinity is NaN, so such values are compared directly; NaN equals nothing and
    // repaints each time.
    if (!std::isfinite(a) || !std::isfinite(b))
        return a == b;
    // The relative tolerance shrinks to nothing near zero, where the fixed minimum takes over.
    const float difference = std::abs(a - b);
    return difference <= std::numeric_limits<float>::min() ||
           difference <= std::numeric_limits<float>::epsilon() * std::max(std::abs(a), std::abs(b));
}

void GUI_AccentBar::setValue(float newValue) {
    if (nearlyEqual(newValue, value))
        return;
    value = newValue;
    repaint();
}

void GUI_AccentBar::paint(juce::Graphics& g) {
    if (context == nullptr)
        return;
    juce::Colour colour;
    switch (mode) {
    case Mode::oscillator:
        colour = context->getOscillatorColour(index, true, false, 0.0f).first;
        break;
    case Mode::layer:
        // The level matters in this mode only; an oscillator's colour is asked for with 0.
        colour = context->getLayerColour(index, false, false, value).first;
        break;
    default:
        return;
    }
    fillRoundedRectangle(g, colour, getLocalBounds().toFloat(), cornerSize, CornerMask::left);
}

} // namespace Kivo
