/*
 * Draws one cycle of the LFO from left to right, scaled by the record's depth, with a dot at the
 * live phase. The setters only store their number and ask for a repaint; paint reads the record by
 * reference each time. The record must therefore outlive the component, and whoever edits it has
 * to ask for the repaint.
 */
#include "ui/pages/modulation/LfoDisplay.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"

#include <array>
#include <cmath>

namespace {

constexpr int pointsPerCycle = 200;
constexpr float margin = 6.0f, dotSize = 7.0f, lineWidth = 1.5f;
/// Steps of the random shape's picture; the sound draws new ones.
constexpr std::array<float, 8> randomPattern{0.2f, -0.6f, 0.9f, -0.1f, 0.5f, -0.9f, 0.1f, -0.4f};

} // namespace

GUI_LFODisplay::GUI_LFODisplay(const juce::String& id, const USER_LFO_PRESET& record)
    : Component(id), lfo(record) {
    setInterceptsMouseClicks(false, false);
}

void GUI_LFODisplay::setLivePhase(float phase) {
    // The comparison is with the last stored phase, so slow drift adds up until it shows. A NaN
    // fails the test and is stored, and paint then leaves the dot out.
    if (std::abs(phase - livePhase) <= tolerance)
        return;
    livePhase = phase;
    repaint();
}

void GUI_LFODisplay::setLiveValue(float value) {
    if (std::abs(value - liveValue) <= tolerance)
        return;
    liveValue = value;
    repaint();
}

float GUI_LFODisplay::shapeAt(Kivo::PresetLfoShape shape, float phase) {
    // Only the fraction counts: 1.25 and -0.75 both read as 0.25.
    const float p = phase - std::floor(phase);
    switch (shape) {
    case Kivo::PresetLfoShape::triangle:
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Kivo::PresetLfoShape::fallingSaw:
        return 1.0f - 2.0f * p;
    case Kivo::PresetLfoShape::risingSaw:
        return 2.0f * p - 1.0f;
    case Kivo::PresetLfoShape::square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Kivo::PresetLfoShape::random:
        // With eight steps, 0.3 gives 2.4 and so entry 2, which is 0.9. The limit catches a tiny
        // negative phase whose fraction rounds up to 1.
        return randomPattern[std::min(randomPattern.size() - 1,
                                      size_t(p * float(randomPattern.size())))];
    default:
        return std::sin(juce::MathConstants<float>::twoPi * p);
    }
}

void GUI_LFODisplay::paint(juce::Graphics& g) {
    const auto area = getLocalBounds().toFloat().reduced(margin);
    if (area.isEmpty())
        return;
    const float depth = float(std::clamp<int>(lfo.depth, 0, 127)) / 127.0f;
    const auto pointAt = [&](float phase, float value) {
        return juce::Point<float>(area.getX() + area.getWidth() * phase,
                                  area.getCentreY() - value * depth * area.getHeight() * 0.5f);
    };

    g.setColour(findColour(Kivo::Colour::textSecondary, true).withMultipliedAlpha(0.25f));
    g.drawHorizontalLine(int(area.getCentreY()), area.getX(), area.getRight());

    juce::Path curve;
    for (int point = 0; point <= pointsPerCycle; ++point) {
        const float phase = float(point) / float(pointsPerCycle);
        // A phase of exactly 1 would wrap to 0 and draw a jump at the right edge, so the last
        // value is taken just before it.
        const auto at = pointAt(phase, shapeAt(lfo.shape, std::min(phase, 0.99999f)));
        if (point == 0)
            curve.startNewSubPath(at);
        else
            curve.lineTo(at);
    }
    const auto colour = findColour(Kivo::Colour::purple, true);
    g.setColour(colour);
    g.strokePath(curve, Kivo::roundStroke(lineWidth));

    if (livePhase < 0.0f || !std::isfinite(livePhase))
        return;
    // The real random steps differ from the pictured ones, so the dot follows the live output and
    // may stand off the curve.
    const float value = lfo.shape == Kivo::PresetLfoShape::random && std::isfinite(liveValue)
                            ? liveValue
                            : shapeAt(lfo.shape, livePhase);
    const auto dot = pointAt(livePhase - std::floor(livePhase), value);
    g.setColour(findColour(Kivo::Colour::text, true));
    g.fillEllipse(juce::Rectangle<float>(dotSize, dotSize).withCentre(dot));
}
