/*
 * Paints two small toggle buttons whose colours follow the toggle state. Both constructors go
 * through setUp for the caption and the click behaviour, and both paint methods look their colours
 * up at each paint. Only the header button has an outline and reacts to hover.
 */
#include "ui/widgets/buttons/GUI_EffectButtons.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr float textHeight = 8.0f;
constexpr float corner = 3.0f, outlineCorner = 2.75f;
constexpr float onFillMix = 0.7f, offTextMix = 0.5f, outlineAlpha = 0.2f;
constexpr float boostOnAlpha = 0.3f;

void setUp(juce::ToggleButton& button, const juce::String& text) {
    // The name stays as the caption when the given text is empty.
    button.setButtonText(button.getName());
    if (text.isNotEmpty())
        button.setButtonText(text);
    button.setClickingTogglesState(true);
    button.setWantsKeyboardFocus(false);
}

// Hue, saturation and alpha stay as they are; a brightness of 0.5 with a factor of 1.2 becomes
// 0.6.
juce::Colour scaledBrightness(juce::Colour colour, float factor) {
    return colour.withBrightness(colour.getBrightness() * factor);
}

} // namespace

GUI_FXHeader_ToggleButton::GUI_FXHeader_ToggleButton(const juce::String& name,
                                                     const juce::String& text)
    : ToggleButton(name) {
    setUp(*this, text);
}

void GUI_FXHeader_ToggleButton::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const bool on = getToggleState();
    const auto containerFG = findColour(Colour::containerFG, true);
    auto fill = on ? findColour(Colour::accent, true) : containerFG;
    auto text = on ? findColour(Colour::accent, true) : findColour(Colour::textSecondary, true);
    // On, the fill is 30% accent and 70% containerFG, so that text in the full accent stands out
    // from it; off, the text moves halfway towards the fill. Both mixes come before the hover
    // factor, which then scales fill, outline and text alike.
    if (on)
        fill = fill.interpolatedWith(containerFG, onFillMix);
    else
        text = text.interpolatedWith(fill, offTextMix);
    const float k = isHighlighted ? hoverBrightness : 1.0f;

    const auto bounds = getLocalBounds().toFloat();
    fillRoundedRectangle(g, scaledBrightness(fill, k), bounds, corner);
    g.setColour(scaledBrightness(text, k).withMultipliedAlpha(outlineAlpha));
    // The inset of half a pixel keeps the stroke inside the button: at width 40 its path runs from
    // 0.5 to 39.5.
    g.drawRoundedRectangle(0.5f, 0.5f, std::max(bounds.getWidth() - 1.0f, 0.0f),
                           std::max(bounds.getHeight() - 1.0f, 0.0f), outlineCorner, 1.0f);
    g.setColour(scaledBrightness(text, k));
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

GUI_FXTool_BoostButton::GUI_FXTool_BoostButton(const juce::String& name, const juce::String& text)
    : ToggleButton(name) {
    setUp(*this, text);
}

void GUI_FXTool_BoostButton::paintButton(juce::Graphics& g, bool, bool) {
    const bool on = getToggleState();
    // On, the accent keeps 30% of its opacity, so what lies behind the button shows through.
    const auto fill = on ? findColour(Colour::accent, true).withMultipliedAlpha(boostOnAlpha)
                         : findColour(Colour::buttonsForeground, true);
    fillRoundedRectangle(g, fill, getLocalBounds().toFloat(), corner, CornerMask::right);
    g.setColour(on ? findColour(Colour::accent, true) : findColour(Colour::textSecondary, true));
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

} // namespace Kivo
