/*
 * Draws a button as a rounded box with a faint dot and an arc around it, whose length paintButton
 * takes from the toggle state that a click flips; hover and press change nothing.
 */
#include "ui/widgets/buttons/GUI_BipolarButton.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"

namespace Kivo {
namespace {

constexpr float corner = 2.0f;
constexpr float dotDiameter = 6.0f, dotAlpha = 0.3f;
// The stroke covers radii 4 to 6, which leaves a gap of one pixel around the dot of radius 3.
constexpr float ringRadius = 5.0f, ringWidth = 2.0f;

} // namespace

GUI_BipolarButton::GUI_BipolarButton(const juce::String& name) : Button(name) {
    setClickingTogglesState(true);
    setWantsKeyboardFocus(false);
}

void GUI_BipolarButton::paintButton(juce::Graphics& g, bool, bool) {
    const auto bounds = getLocalBounds().toFloat();
    fillRoundedRectangle(g, findColour(Colour::textbox, true), bounds, corner);
    const auto text = greyedUnless(isEnabled(), findColour(Colour::text, true));
    const auto centre = bounds.getCentre();
    g.setColour(text.withAlpha(dotAlpha));
    g.fillEllipse(juce::Rectangle(dotDiameter, dotDiameter).withCentre(centre));
    const float end =
        getToggleState() ? juce::MathConstants<float>::twoPi : juce::MathConstants<float>::pi;
    g.setColour(text);
    g.strokePath(makeArc(centre, ringRadius, 0.0f, end), juce::PathStrokeType(ringWidth));
}

} // namespace Kivo
