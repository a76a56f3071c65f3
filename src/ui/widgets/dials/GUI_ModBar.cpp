/*
 * Turns a value and its modulation into two spans between 0 and 1, then fills them over the full
 * height of the bar. The setters store numbers and ask for a repaint; getSpans() works out the
 * geometry afresh from those and the current modulation, and paint() scales it to pixels.
 */
#include "ui/widgets/dials/GUI_ModBar.h"

#include "ui/graphics/Colours.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr float smallestModulation = 0.001f;
constexpr float narrowestBar = 0.001f;

juce::Range<float> between(float a, float b) {
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

GUI_ModBar::GUI_ModBar() : GUI_ModulationValue(static_cast<juce::Component&>(*this)) {
    setAccessible(false);
    setInterceptsMouseClicks(false, false);
}

void GUI_ModBar::setRange(float newMinimum, float newMaximum) {
    minimum = newMinimum;
    maximum = newMaximum;
    repaint();
}

void GUI_ModBar::setValue(double newValue) {
    value = static_cast<float>(newValue);
    repaint();
}

GUI_ModBar::Spans GUI_ModBar::getSpans() const {
    float modulation = getModulationValue();
    if (std::abs(modulation) < smallestModulation)
        modulation = 0.0f;
    // A range that goes below zero halves the amount. With -1 to 1, value 0.5 and modulation 0.5,
    // position is 0.75 and reached is 1, so the value's bar covers 0.5 to 0.75 and the modulated
    // span 0.75 to 1.
    if (minimum < 0.0f)
        modulation /= 2.0f;
    const float range = maximum - minimum;
    const float position = range != 0.0f ? (value - minimum) / range : 0.0f;
    const float reached = std::clamp(position + modulation, 0.0f, 1.0f);
    // The value's bar grows from the point where 0 lies: a range of -50 to 150 gives -50 / -200 =
    // 0.25. Other ranges grow from the left edge.
    const float zero = minimum < 0.0f ? minimum / (minimum - maximum) : 0.0f;
    return {.value = between(position, zero),
            .modulation = between(position, reached),
            .isModulated = modulation != 0.0f};
}

void GUI_ModBar::paint(juce::Graphics& g) {
    const auto spans = getSpans();
    const auto colourOf = [this](int id) {
        return greyedUnless(isEnabled(), findColour(id, true));
    };
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const auto fill = [&](juce::Range<float> span, juce::Colour colour) {
        if (span.getLength() > narrowestBar) {
            g.setColour(colour);
            g.fillRect(span.getStart() * width, 0.0f, span.getLength() * width, height);
        }
    };

    const auto valueColour = colourOf(Colour::dialValue);
    if (!spans.isModulated) {
        fill(spans.value, valueColour);
        return;
    }
    const auto bar = spans.value;
    const auto span = spans.modulation;
    // The value colour is left out where the span overlaps it, so a translucent span colour does
    // not mix with it. The exact comparisons below work because both ranges take one end from the
    // same position, unrounded.
    if (span.contains(bar.getStart()) && span.getEnd() >= bar.getEnd())
        ; // covered whole
    else if (bar.getEnd() == span.getEnd())
        fill({bar.getStart(), span.getStart()}, valueColour);
    else if (bar.getStart() == span.getStart())
        fill({span.getEnd(), bar.getEnd()}, valueColour);
    else
        fill(bar, valueColour);
    if (const auto spanColour = colourOf(Colour::dialModulated); !spanColour.isTransparent())
        fill(span, spanColour);
}

} // namespace Kivo
