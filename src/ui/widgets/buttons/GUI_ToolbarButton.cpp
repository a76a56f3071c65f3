/*
 * Paints the background with the corners of `cornerMask`, then the icon alone in a narrow button,
 * or the text with the icon before it. One colour, chosen from toggle state, enablement and
 * pointer, serves both icon and text.
 */
#include "ui/widgets/buttons/GUI_ToolbarButton.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"

namespace Kivo {
namespace {

constexpr float corner = 3.0f;
constexpr float textHeight = 12.0f;
constexpr float iconSize = 10.0f, iconBeforeText = 15.0f;
constexpr float hoverBrightening = 0.3f;

} // namespace

GUI_ToolbarButton::GUI_ToolbarButton(const juce::String& name, const juce::String& icon, int mask)
    : Button(name), iconName(icon), cornerMask(mask) {
    setWantsKeyboardFocus(false);
}

void GUI_ToolbarButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) {
    const auto bounds = getLocalBounds().toFloat();
    if (backgroundColourId != 0)
        fillRoundedRectangle(g, findColour(backgroundColourId, true), bounds, corner, cornerMask);

    auto colour = findColour(getToggleState() ? Colour::blue : Colour::text, true);
    // Keeps the hue of the text colour even while on, with half the perceived brightness of the
    // colour it replaces: 0.8 becomes 0.4.
    if (!isEnabled())
        colour = findColour(Colour::text, true)
                     .withBrightness(colour.getPerceivedBrightness() / 2.0f)
                     .withMultipliedAlpha(colour.getFloatAlpha());
    else if (isHighlighted || isDown)
        colour = colour.brighter(hoverBrightening);
    g.setColour(colour);

    // Without an icon the text is drawn at any width, since nothing else could stand for the
    // button.
    const bool withText = iconName.isEmpty() || getWidth() >= narrowestWithText;
    if (!withText) {
        g.fillPath(getIconImage(
            iconName, 0, juce::Rectangle(iconSize, iconSize).withCentre(bounds.getCentre())));
        return;
    }
    const auto font = getFontFor(*this, FontWeight::medium, textHeight);
    g.setFont(font);
    // The text is centred by itself and the icon is hung before it, so the text does not shift for
    // the icon.
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
    if (iconName.isEmpty())
        return;
    const float textWidth =
        std::ceil(juce::GlyphArrangement::getStringWidth(font, getButtonText()));
    // At width 100 a text 40 wide starts at 30, so the icon's box runs from 15 to 25 and leaves a
    // gap of 5.
    const juce::Rectangle<float> box((bounds.getWidth() - textWidth) / 2.0f - iconBeforeText,
                                     bounds.getHeight() / 2.0f - iconSize / 2.0f, iconSize,
                                     iconSize);
    g.fillPath(getIconImage(iconName, 0, box));
}

} // namespace Kivo
