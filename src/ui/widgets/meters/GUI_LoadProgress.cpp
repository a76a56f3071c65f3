/*
 * Rounds a load's progress to steps of the bar's width and paints that share of it, clipped to the
 * parent's outline.
 */
#include "ui/widgets/meters/GUI_LoadProgress.h"

#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

GUI_LoadProgress::GUI_LoadProgress() : Component("progress") {
    setInterceptsMouseClicks(false, false);
    setAccessible(false);
}

void GUI_LoadProgress::setProgress(float newProgress) {
    // Without a width there would be 0 steps, and the division below would give NaN.
    if (getWidth() < 1 || getHeight() < 1)
        return;
    const float steps = std::trunc(float(getWidth()) * float(stepsPerPixel));
    // NaN says nothing of how far a load went.
    const float clamped = std::isnan(newProgress) ? 0.0f : std::clamp(newProgress, 0.0f, 1.0f);
    // A bar 100 pixels wide has 1600 steps: 0.3333 becomes 533 / 1600 = 0.333125.
    const float quantised = std::round(clamped * steps) / steps;
    if (quantised == progress)
        return;
    progress = quantised;
    repaint();
}

void GUI_LoadProgress::paint(juce::Graphics& g) {
    const auto* parent = getParentComponent();
    const int parentHeight = parent != nullptr ? parent->getHeight() : getHeight();
    const int parentWidth = parent != nullptr ? parent->getWidth() : getWidth();

    juce::Path outline;
    // The parent's outline in the bar's coordinates, taking the bar to sit at its bottom left: a
    // bar 4 high in a parent 40 high puts the outline's top at -36.
    outline.addRoundedRectangle(0.0f, float(getHeight() - parentHeight), float(parentWidth),
                                float(parentHeight), cornerSize, cornerSize);
    g.reduceClipRegion(outline);
    g.setColour(findColour(Colour::text, true));
    g.fillRect(juce::Rectangle<float>(0.0f, 0.0f, std::max(float(getWidth()) * progress, 0.0f),
                                      float(getHeight())));
}

} // namespace Kivo
