/*
 * Colours, fills and strokes the paths of effect pictures in a space that follows the component's
 * size. Fills and lines take their colour from one blend of the amount, hue and saturation set
 * beforehand with the accent id found on a parent panel. `resized` makes the area and the
 * transform, so both hold only once the component has its size. The setters do not repaint;
 * `refresh` does, when the effect reports a change.
 */
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include "dsp/core/IEffect.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/visuals/AccentColourSource.h"

#include <algorithm>

namespace Kivo {
namespace {

/// The area keeps half a pixel clear at the top and bottom, so that a line there is not cut.
constexpr float edgeInset = 0.55f;
/// The amount at which the picture reaches its full accent colour.
constexpr float fullColourAmount = 0.25f;
constexpr float fillAlpha = 0.25f;
constexpr float greyBrightness = 0.375f;
constexpr float baseLineWeight = 0.8f, amountLineWeight = 0.3f;

} // namespace

// The channels are weighted by alpha before mixing, so the hidden colour of a transparent end does
// not tint the result. Halfway from opaque red to transparent black, red mixes to 0.5 and alpha to
// 0.5, and the quotient keeps full red.
juce::Colour blendColours(juce::Colour from, juce::Colour to, float proportion) {
    const float t = std::clamp(proportion, 0.0f, 1.0f);
    const float fromAlpha = from.getFloatAlpha(), toAlpha = to.getFloatAlpha();
    const float alpha = fromAlpha + (toAlpha - fromAlpha) * t;
    // Both ends may be transparent, and the division below needs an alpha above zero.
    if (alpha <= 0.0f)
        return juce::Colours::transparentBlack;
    const auto channel = [&](float a, float b) {
        const float mixed = a * fromAlpha + (b * toAlpha - a * fromAlpha) * t;
        return std::clamp(mixed / alpha, 0.0f, 1.0f);
    };
    return juce::Colour::fromFloatRGBA(channel(from.getFloatRed(), to.getFloatRed()),
                                       channel(from.getFloatGreen(), to.getFloatGreen()),
                                       channel(from.getFloatBlue(), to.getFloatBlue()), alpha);
}

GUI_FX_Visualization::GUI_FX_Visualization() : juce::Component("vis") {
    setAccessible(false);
}

GUI_FX_Visualization::GUI_FX_Visualization(IEffect* shownEffect)
    : juce::Component("vis"), effect(shownEffect) {}

void GUI_FX_Visualization::setValue1(float newAmount) {
    amount = newAmount;
}

void GUI_FX_Visualization::setValue2(float newHueShift) {
    hueShift = newHueShift;
}

void GUI_FX_Visualization::setValue3(float newSaturation) {
    saturation = newSaturation;
}

void GUI_FX_Visualization::setRange(float a, float b) {
    low = std::min(a, b);
    high = std::max(a, b);
}

juce::Colour GUI_FX_Visualization::blendedColour(bool enabled, float alphaFactor) const {
    auto accent = findColour(colourId, false);
    accent = accent.withSaturation(std::min(accent.getSaturation() * saturation, 1.0f))
                 .withRotatedHue(hueShift);
    const auto dry = findColour(Colour::fxDry, false);
    // An amount of 0.1 lies 0.4 of the way to the accent; from 0.25 up, the clamp in
    // `blendColours` holds the full accent.
    auto mixed = blendColours(dry, accent, amount / fullColourAmount);
    mixed = mixed.withMultipliedAlpha(alphaFactor);
    // Disabled, only a grey of the same opacity is left: a brightness of 0.8 becomes 0.3.
    if (!enabled)
        mixed = juce::Colour::fromHSV(mixed.getHue(), 0.0f, mixed.getBrightness() * greyBrightness,
                                      mixed.getFloatAlpha());
    return mixed;
}

juce::Colour GUI_FX_Visualization::getFillColour(bool enabled, float alpha) const {
    return blendedColour(enabled, alpha * fillAlpha);
}

juce::Colour GUI_FX_Visualization::getLineColour(bool enabled, float alpha) const {
    return blendedColour(enabled, alpha);
}

void GUI_FX_Visualization::fillPath(juce::Graphics& g, const juce::Path& path,
                                    const juce::AffineTransform& through, float alpha) const {
    g.setColour(getFillColour(alpha));
    g.fillPath(path, through);
}

void GUI_FX_Visualization::fillPathShaded(juce::Graphics& g, const juce::Path& path,
                                          const juce::AffineTransform& through, float alpha) const {
    const auto colour = getFillColour(alpha);
    const auto bounds = getLocalBounds().toFloat();
    // Both ends sit at x 0, so the shade runs straight down. It spans the component rather than
    // the path, so a small shape takes only the shades at its own height.
    juce::ColourGradient gradient(colour, 0.0f, bounds.getY(), colour, 0.0f, bounds.getBottom(),
                                  false);
    gradient.addColour(0.5, colour.darker(shadeDarkening));
    g.setGradientFill(gradient);
    g.fillPath(path, through);
}

void GUI_FX_Visualization::fillPathFading(juce::Graphics& g, const juce::Path& path,
                                          const juce::AffineTransform& through, float alpha) const {
    const auto colour = getFillColour(alpha);
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill(juce::ColourGradient(colour, 0.0f, bounds.getY(),
                                           colour.darker(shadeDarkening), 0.0f, bounds.getBottom(),
                                           false));
    g.fillPath(path, through);
}

void GUI_FX_Visualization::strokePath(juce::Graphics& g, const juce::Path& path,
                                      const juce::AffineTransform& through, float alpha,
                                      float thickness) const {
    g.setColour(getLineColour(alpha));
    // The transform moves the points before the outline is made, so the width stays in pixels: 0.8
    // at amount 0 and 1.1 at amount 1, times the thickness.
    g.strokePath(path,
                 juce::PathStrokeType((baseLineWeight + amountLineWeight * amount) * thickness),
                 through);
}

void GUI_FX_Visualization::refresh() {
    if (effect != nullptr && effect->consumeChangedFlag())
        repaint();
}

void GUI_FX_Visualization::parentHierarchyChanged() {
    // The nearest panel wins; with none above, the former id stays.
    for (auto* parent = getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (const auto* panel = dynamic_cast<const AccentColourSource*>(parent)) {
            colourId = panel->getAccentColourId();
            return;
        }
}

void GUI_FX_Visualization::resized() {
    const auto bounds = getLocalBounds();
    area = {float(bounds.getX()), float(bounds.getY()) + edgeInset,
            float(std::max(bounds.getWidth(), 0)),
            std::max(float(bounds.getHeight()) - 2.0f * edgeInset, 0.0f)};
    // At a height of 40 the area is 38.9 high, so y -1 lands at 0.55, 0 at 20 and 1 at 39.45; y
    // grows downwards.
    transform = juce::AffineTransform::scale(area.getWidth(), area.getHeight() / 2.0f)
                    .translated(area.getX(), area.getY() + area.getHeight() / 2.0f);
}

} // namespace Kivo
