/*
 * Paints a button in layers: an optional background, a translucent blue panel while on, then the
 * icon with or without text. The background and corner style are handled here rather than by the
 * base class's painting, which this one replaces. Width alone decides between the icon and the
 * centred pair of icon and text.
 */
#include "ui/widgets/buttons/GUI_ToggleToolbarButton.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr float corner = 3.0f;
constexpr float onAlpha = 0.3f, hoverBrightening = 0.1f;
constexpr float textHeight = 12.0f, textGap = 4.0f;
/// Narrow buttons draw their icon at this size, whatever it is set to.
constexpr float narrowIcon = 12.0f;

} // namespace

// The corner mask only satisfies the base class; the painting here rounds all corners whatever the
// mask says.
GUI_ToggleToolbarButton::GUI_ToggleToolbarButton(const juce::String& name, const juce::String& icon,
                                                 int background, float size)
    : GUI_ToolbarButton(name, icon, CornerMask::all), iconSize(size) {
    backgroundColourId = background;
}

void GUI_ToggleToolbarButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) {
    const auto bounds = getLocalBounds().toFloat();
    if (backgroundColourId != 0) {
        g.setColour(findColour(backgroundColourId, true));
        g.fillRoundedRectangle(bounds, corner);
    }
    const bool on = getToggleState();
    if (on) {
        // The panel is translucent, so the background drawn before it still shows through; the
        // order of the two matters.
        g.setColour(findColour(Colour::blue, true).withMultipliedAlpha(onAlpha));
        g.fillRoundedRectangle(bounds, corner);
    }
    auto colour = findColour(on ? Colour::blue : Colour::text, true);
    // Disabled wins over hover and press, so a disabled button never brightens.
    if (!isEnabled())
        colour = greyed(colour);
    else if (isHighlighted || isDown)
        colour = colour.brighter(hoverBrightening);
    g.setColour(colour);

    // The limit is 51, so a button 50 wide shows the icon alone and one 51 wide also shows its
    // text.
    if (getWidth() < narrowestWithText) {
        g.fillPath(getIconImage(
            iconName, 0, juce::Rectangle(narrowIcon, narrowIcon).withCentre(bounds.getCentre())));
        return;
    }
    const auto font = getFontFor(*this, FontWeight::medium, textHeight);
    const float textWidth =
        std::ceil(juce::GlyphArrangement::getStringWidth(font, getButtonText()));
    // Icon, gap and text are centred as one: at width 100 with a text of 40 and an icon of 12, the
    // icon starts at (100 - 40 - 12 - 4) / 2 = 22 and the text at 38.
    const float left = (bounds.getWidth() - textWidth - iconSize - textGap) / 2.0f;
    g.fillPath(getIconImage(iconName, 0,
                            {left, (bounds.getHeight() - iconSize) / 2.0f, iconSize, iconSize}));
    g.setFont(font);
    // The text may use all the room up to the right edge and is shortened with an ellipsis beyond
    // it.
    g.drawText(getButtonText(),
               bounds.withLeft(left + iconSize + textGap)
                   .withWidth(std::max(0.0f, bounds.getRight() - (left + iconSize + textGap))),
               juce::Justification::centredLeft, true);
}

} // namespace Kivo
