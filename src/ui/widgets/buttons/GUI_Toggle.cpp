/*
 * Paints the text on a rounded, outlined panel whose three colours come from the tint while on and
 * from the secondary text colour and a neutral fill otherwise.
 */
#include "ui/widgets/buttons/GUI_Toggle.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"

namespace Kivo {
namespace {

constexpr float corner = 3.0f;
constexpr float onFillAlpha = 0.3f, outlineAlpha = 0.2f;

} // namespace

GUI_Toggle::GUI_Toggle(const juce::String& name, FontStyle style)
    : ToggleButton(name), fontStyle(style) {
    setWantsKeyboardFocus(false);
}

void GUI_Toggle::enablementChanged() {
    ToggleButton::enablementChanged();
    // This fades the whole component, on top of the colours that `paintButton` picks.
    setAlpha(isEnabled() ? 1.0f : disabledAlpha);
}

void GUI_Toggle::paintButton(juce::Graphics& g, bool, bool) {
    juce::Colour fill, outline, text;
    // A disabled toggle that is on takes the neutral colours too, so tint means both on and
    // usable.
    if (getToggleState() && isEnabled()) {
        const auto tint = findColour(Colour::tint, true);
        fill = tint.withMultipliedAlpha(onFillAlpha);
        outline = tint.withMultipliedAlpha(outlineAlpha);
        text = tint;
    } else {
        text = findColour(Colour::textSecondary, true);
        fill = findColour(Colour::browserSelected, true);
        // The outline follows the text colour in either case, at a fifth of its alpha.
        outline = text.withMultipliedAlpha(outlineAlpha);
    }
    drawRoundedRectangle(g, fill, CornerMask::all, outline, getLocalBounds().toFloat(), corner,
                         1.0f);
    g.setColour(text);
    g.setFont(getFontFor(*this, fontStyle));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

} // namespace Kivo
