/*
 * Draws one cycle of an LFO's shape, scaled by its depth, with a dot at the live position. The
 * curve and the dot both take their height from shapeAt, so the dot rides on the line; the random
 * shape can use the reported live value instead. The two setters repaint only when a value moves
 * by more than the tolerance.
 */
#include "ui/pages/routing/inspector/GroupLfoDisplay.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"

#include <array>
#include <cmath>

namespace {

constexpr int points = 120;
constexpr float inset = 4.0f, dotSide = 6.0f, strokeWidth = 1.5f, tolerance = 0.0001f;
constexpr std::array<float, 8> chaosSteps{0.3f, -0.7f, 0.8f, -0.2f, 0.55f, -0.85f, 0.15f, -0.45f};

} // namespace

GUI_GroupLfoDisplay::GUI_GroupLfoDisplay(const juce::String& id, const FX_GROUP_LFO_PRESET& record)
    : Component(id), lfo(record) {
    setInterceptsMouseClicks(false, false);
}

void GUI_GroupLfoDisplay::setLivePhase(float phase) {
    // A NaN fails this comparison, so it never replaces the stored phase.
    if (std::abs(phase - livePhase) > tolerance) {
        livePhase = phase;
        repaint();
    }
}

void GUI_GroupLfoDisplay::setLiveValue(float value) {
    if (std::abs(value - liveValue) > tolerance) {
        liveValue = value;
        repaint();
    }
}

float GUI_GroupLfoDisplay::shapeAt(Kivo::LfoShape shape, float phase) {
    // Wraps any finite phase into one cycle: 1.25 and -0.75 both become 0.25.
    const float p = phase - std::floor(phase);
    switch (shape) {
    case Kivo::LfoShape::triangle:
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Kivo::LfoShape::fallingSaw:
        return 1.0f - 2.0f * p;
    case Kivo::LfoShape::risingSaw:
        return 2.0f * p - 1.0f;
    case Kivo::LfoShape::square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Kivo::LfoShape::random:
        // Phase 0.5 picks step 4, which is 0.55. The limit catches a tiny negative phase that
        // wraps to exactly 1.
        return chaosSteps[std::min(chaosSteps.size() - 1, size_t(p * float(chaosSteps.size())))];
    default:
        return std::sin(juce::MathConstants<float>::twoPi * p);
    }
}

void GUI_GroupLfoDisplay::paint(juce::Graphics& g) {
    g.fillAll(findColour(Kivo::Colour::containerBG, true));
    const auto area = getLocalBounds().toFloat().reduced(inset);
    if (area.isEmpty())
        return;
    const float depth = float(std::clamp<int>(lfo.depth, 0, 127)) / 127.0f;
    const auto at = [&](float phase, float value) {
        // At full depth a value of 1 reaches the top edge; at depth 0 the curve is flat.
        return juce::Point<float>(area.getX() + area.getWidth() * phase,
                                  area.getCentreY() - value * depth * area.getHeight() * 0.5f);
    };
    juce::Path curve;
    for (int point = 0; point <= points; ++point) {
        const float phase = float(point) / float(points);
        // Phase 1 would wrap to 0 and make a saw jump back at the right edge.
        const auto where = at(phase, shapeAt(lfo.shape, std::min(phase, 0.99999f)));
        if (point == 0)
            curve.startNewSubPath(where);
        else
            curve.lineTo(where);
    }
    g.setColour(findColour(Kivo::Colour::text, true).withMultipliedAlpha(0.7f));
    g.strokePath(curve, Kivo::roundStroke(strokeWidth));
    // A negative or non-finite phase hides the dot but keeps the curve.
    if (livePhase < 0.0f || !std::isfinite(livePhase))
        return;
    const float value = lfo.shape == Kivo::LfoShape::random && std::isfinite(liveValue)
                            ? liveValue
                            : shapeAt(lfo.shape, livePhase);
    g.setColour(findColour(Kivo::Colour::text, true));
    g.fillEllipse(juce::Rectangle<float>(dotSide, dotSide)
                      .withCentre(at(livePhase - std::floor(livePhase), value)));
}
