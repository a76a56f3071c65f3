/*
 * Paints the page buttons and puts them into one radio group. The text-only button draws the same
 * in each state, while the icon button adds a framed panel when chosen or hovered. Its icon box is
 * laid out first and the caption is placed from the bottom of that box, so the two move together.
 */
#include "ui/widgets/buttons/GUI_NavButtons.h"

#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/LookAndFeel.h"

namespace Kivo {
namespace {

constexpr float hoverFillAlpha = 0.5f, frameAlpha = 0.05f;
constexpr int iconInset = 12, iconRaise = 7;
constexpr float captionGap = 2.5f;
constexpr int captionSpare = 5;
const juce::RectanglePlacement atOwnSize(juce::RectanglePlacement::doNotResize |
                                         juce::RectanglePlacement::centred);

// JUCE turns off the siblings with the same group id when one turns on, so these buttons need a
// common parent to exclude each other.
void setUpPageButton(juce::ToggleButton& button) {
    button.setRadioGroupId(pageButtonsRadioGroup);
    button.setWantsKeyboardFocus(false);
}

} // namespace

GUI_NavButton_BigText::GUI_NavButton_BigText(const juce::String& text) : ToggleButton(text) {
    setButtonText(text);
    setUpPageButton(*this);
}

void GUI_NavButton_BigText::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(findColour(Colour::text, true));
    g.setFont(getFontFor(*this, FontStyle::normal));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

GUI_NavButton_Main::GUI_NavButton_Main(const juce::String& name, const juce::String& icon,
                                       const juce::String& caption)
    : ToggleButton(name), iconName(icon), text(caption) {
    setUpPageButton(*this);
}

void GUI_NavButton_Main::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const bool on = getToggleState();
    const auto bounds = getLocalBounds().toFloat();
    if (on || isHighlighted) {
        const float corner = getCornerSizeFor(*this, Corner::headerGroupButton);
        fillRoundedRectangle(
            g, findColour(Colour::containerFG).withMultipliedAlpha(on ? 1.0f : hoverFillAlpha),
            bounds, corner);
        g.setColour(juce::Colours::white.withAlpha(frameAlpha));
        // The line is one pixel wide and centred on its path, so a half-pixel inset keeps it
        // inside the bounds; the clamps keep tiny sizes from going negative.
        g.drawRoundedRectangle(0.5f, 0.5f, std::max(bounds.getWidth() - 1.0f, 0.0f),
                               std::max(bounds.getHeight() - 1.0f, 0.0f), corner - 0.25f, 1.0f);
    }
    // An icon without a caption is centred, so the box below is raised only when both are there
    // and `showText` is set.
    const bool withText = iconName.isNotEmpty() && text.isNotEmpty() && showText;
    g.setColour(findColour(Colour::headerTextPrimary));
    if (iconName.isEmpty())
        return;

    // At 60 by 60 with a caption the box is 36 by 36 at (12, 5), and without one it starts at (12,
    // 12).
    const juce::Rectangle<int> iconBox(iconInset, withText ? iconInset - iconRaise : iconInset,
                                       std::max(getWidth() - 2 * iconInset, 0),
                                       std::max(getHeight() - 2 * iconInset, 0));
    // At the icon's own size: the outline is fitted to a box of that size, then centred.
    const auto& outline = getAssetSvgIcon(iconName, atOwnSize, iconBox.toFloat());
    g.fillPath(outline);
    if (!withText)
        return;
    // For that 60-pixel button the box ends at 41, so the caption starts at 43.5 and gets 60 - 41
    // - 5 = 14 pixels of height.
    const float top = static_cast<float>(iconBox.getBottom()) + captionGap;
    g.setFont(getFontFor(*this, FontStyle::mainNav));
    g.drawText(text,
               juce::Rectangle<float>(0.0f, top, bounds.getWidth(),
                                      static_cast<float>(std::max(
                                          getHeight() - iconBox.getBottom() - captionSpare, 0))),
               juce::Justification::centredTop, false);
}

} // namespace Kivo
