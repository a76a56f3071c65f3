/*
 * Resolves what a display needs before it draws: clip, colours, analysis hop and frequency axis.
 * The setters store state, and paintBase turns it into the clip and the two draw colours on each
 * paint, so a subclass calls it before it reads those colours. Colours are looked up along the
 * parent chain at that moment, so nothing here caches a parent's colour.
 */
#include "ui/widgets/scopes/GUI_AudioVisualization.h"

#include "ui/graphics/Drawing.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float minimumCorner = 0.1f;

} // namespace

void GUI_AudioVisualization::setDisplayRange(int cornerMask, float cornerSize) {
    clipCornerMask = cornerMask;
    clipCornerSize = cornerSize;
}

void GUI_AudioVisualization::setActive(bool shouldAlert) {
    if (alert == shouldAlert)
        return;
    alert = shouldAlert;
    repaint();
}

int GUI_AudioVisualization::getHop() const {
    // 44100 Hz at 60 frames per second gives 735. A frame rate of 0 gives infinity or NaN and so a
    // hop of 1; the cap keeps the conversion to int in range.
    const float hop = sampleRate / frameRate;
    return std::isfinite(hop) ? std::max(1, int(std::min(hop, 1.0e9f))) : 1;
}

void GUI_AudioVisualization::mouseDown(const juce::MouseEvent& event) {
    if (onMouseDown)
        onMouseDown(event);
}

std::optional<juce::Colour> GUI_AudioVisualization::findSpecifiedColour(int colourId) const {
    for (const auto* level = static_cast<const juce::Component*>(this); level != nullptr;
         level = level->getParentComponent())
        if (level->isColourSpecified(colourId))
            return level->findColour(colourId);
    return std::nullopt;
}

void GUI_AudioVisualization::paintBase(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    if (clipCornerSize > minimumCorner && clipCornerMask != 0)
        g.reduceClipRegion(makeRoundedRectangle(bounds, clipCornerSize, clipCornerMask));

    const int offset = isEnabled() ? 0 : disabledOffset;
    // The alert colours double as the fallback for a draw colour that no component in the chain
    // specifies.
    drawColour1 = juce::Colour(alertColour1);
    drawColour2 = juce::Colour(alertColour2);
    if (!(alert && isEnabled())) {
        if (const auto colour = findSpecifiedColour(drawColour1Id + offset))
            drawColour1 = *colour;
        if (const auto colour = findSpecifiedColour(drawColour2Id + offset))
            drawColour2 = *colour;
    }
    const auto background =
        findSpecifiedColour(backgroundColourId + offset).value_or(juce::Colours::transparentBlack);
    if (!background.isTransparent())
        g.fillAll(background);
}

float GUI_AudioVisualization::frequencyPosition(float hertz) const {
    // From 20 Hz to 20 kHz, 200 Hz lies at (2.3 - 1.3) / 3, a third of the way. Frequencies
    // outside the range give results below 0 or above 1.
    const float low = std::log10(lowestFrequency);
    return (std::log10(hertz) - low) / (std::log10(highestFrequency) - low);
}

} // namespace Kivo
