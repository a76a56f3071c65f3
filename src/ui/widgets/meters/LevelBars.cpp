/*
 * Draws level bars with a peak line. A gain is shaped into a proportion, moved by the elapsed
 * time, then rounded to pixel steps by setProportion, which also raises the peak. The decibel bar
 * lets the peak sink after its hold time, using the same speed as the bar. Value and peak are
 * shared between the classes, and painting only reads them.
 */
#include "ui/widgets/meters/LevelBars.h"

#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float stepsPerPixel = 16.0f;
constexpr float peakLineWidth = 2.0f;  // pixels
constexpr float visibleLength = 0.01f; // pixels; shorter fills are not drawn
constexpr float minimumCorner = 0.1f;
constexpr float meterUnfilledAlpha = 0.1f;

} // namespace

void GUI_IndicatorBar::setProportion(float proportion) {
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    // A length of 50 pixels gives 800 steps, so 0.5004 becomes 400 / 800 = 0.5. The size check
    // above keeps the divisor from being 0.
    const float steps = std::floor(stepsPerPixel * float(verticalBar ? getHeight() : getWidth()));
    // NaN and both infinities show an empty bar.
    const float clamped = std::isfinite(proportion) ? std::clamp(proportion, 0.0f, 1.0f) : 0.0f;
    const float quantised = std::round(clamped * steps) / steps;
    if (quantised != value) {
        value = quantised;
        repaint();
    }
    if (holdTime <= 0.0f)
        return;
    const double time = clock();
    // A higher value raises the peak and restarts its hold. Without holdPeakUntilFall the peak
    // also takes the current value, even a lower one, once holdTime has passed.
    if (value > peak || (!holdPeakUntilFall && time - peakTime > holdTime)) {
        peak = value;
        peakTime = time;
        repaint();
    }
}

void GUI_IndicatorBar::clipToCorners(juce::Graphics& g, float corner) const {
    const auto bounds = getLocalBounds().toFloat();
    if (corner <= minimumCorner)
        return;
    juce::Path outline;
    outline.addRoundedRectangle(bounds,
                                std::min({corner, bounds.getWidth() / 2, bounds.getHeight() / 2}));
    g.reduceClipRegion(outline);
}

void GUI_IndicatorBar::paintFill(juce::Graphics& g, juce::Colour filled,
                                 juce::Colour unfilled) const {
    const auto bounds = getLocalBounds().toFloat();
    const float length = verticalBar ? bounds.getHeight() : bounds.getWidth();
    const float fill = value * length;
    const float peakAt = peak * length;
    // Each part as (start, extent) along the bar, measured from where it fills.
    const auto part = [&](float from, float extent) {
        if (!verticalBar)
            return juce::Rectangle(bounds.getX() + from, bounds.getY(), extent, bounds.getHeight());
        // y grows downwards, so a vertical part is placed from the bottom: in a bar 100 high, from
        // 0 with extent 30 starts at y = 70.
        return juce::Rectangle(bounds.getX(), bounds.getBottom() - from - extent, bounds.getWidth(),
                               extent);
    };
    // Only the rest beyond the fill is painted, so that translucent colours don't mix.
    if (!unfilled.isTransparent() && fill != length) {
        g.setColour(unfilled);
        g.fillRect(part(fill, std::max(length - fill, 0.0f)));
    }
    g.setColour(filled);
    if (fill > visibleLength)
        g.fillRect(part(0.0f, fill));
    if (peakAt > visibleLength && peakAt > fill) {
        // The line's far edge sits at the peak for a vertical bar, its near edge for a level one.
        g.fillRect(verticalBar ? part(peakAt - peakLineWidth, peakLineWidth)
                               : part(peakAt, peakLineWidth));
    }
}

void GUI_IndicatorBar::paint(juce::Graphics& g) {
    clipToCorners(g, cornerSize);
    if (!isEnabled()) {
        const auto disabled = findColour(disabledColourId);
        if (!disabled.isTransparent())
            g.fillAll(disabled);
        return;
    }
    paintFill(g, findColour(filledColourId), findColour(unfilledColourId));
}

void GUI_DecibelBar::setLevel(float gain) {
    const float target = MeterScale::shaped(MeterScale::proportionOf(gain));
    moveTo(target);
}

// Zero is never above the level, so this can only let the bar fall.
void GUI_DecibelBar::decay() {
    moveTo(0.0f);
}

void GUI_DecibelBar::moveTo(float target) {
    const double time = clock();
    // With a fallTime of 1, a quarter of a second takes 0.8 to 0.55, and never below 0.
    const auto fallen = [&](float from) {
        return std::max(0.0f, from - float(time - lastTime) / fallTime);
    };
    // The bar rises at once and falls by the whole height per fallTime.
    const float shown = target > level ? target : fallen(level);
    // Kept unrounded, so that falls smaller than a pixel step add up over several calls.
    level = shown;
    setProportion(shown);
    // Comes after setProportion, which may just have raised the peak and restarted its hold.
    if (time - peakTime > holdTime) {
        const float lowered = fallen(peak);
        if (lowered != peak) {
            peak = lowered;
            repaint();
        }
    }
    // Set last, since both falls above measure from the previous call.
    lastTime = time;
}

void GUI_LevelMeter::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    // Half the shorter side makes the ends full half circles.
    clipToCorners(g, std::min(bounds.getWidth(), bounds.getHeight()) / 2);
    const auto colour = findColour(Colour::text, false);
    const auto unfilled = colour.withAlpha(meterUnfilledAlpha);
    if (!isEnabled()) {
        g.setColour(unfilled);
        g.fillRect(bounds);
        return;
    }
    paintFill(g, colour, unfilled);
}

} // namespace Kivo
