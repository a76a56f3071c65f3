/*
 * Draws the power icon, and the button text beside it if asked, in one colour that shows both
 * enablement and `isLit()`.
 */
#include "ui/widgets/buttons/GUI_PowerButton.h"

#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {

GUI_PowerButton::GUI_PowerButton(const juce::String& name, bool isInverted, bool hasLabel)
    : Button(name), inverted(isInverted), withLabel(hasLabel) {
    setClickingTogglesState(true);
    setWantsKeyboardFocus(false);
}

void GUI_PowerButton::paintButton(juce::Graphics& g, bool, bool) {
    const int width = getWidth();
    const int height = getHeight();
    // The alpha is multiplied, so an unlit switch has half of whatever alpha the greying left.
    g.setColour(greyedUnless(isEnabled(), findColour(Colour::text))
                    .withMultipliedAlpha(isLit() ? 1.0f : unlitAlpha));
    // Without a label the icon is centred in the whole width, with one in the first 14 pixels.
    const int switchSize = withLabel ? std::min(width, switchWidth) : width;
    const auto box =
        juce::Rectangle(iconBox, iconBox)
            .withCentre({static_cast<float>(switchSize) / 2.0f, static_cast<float>(height) / 2.0f});
    g.fillPath(getAssetSvgIcon("power", juce::RectanglePlacement::centred, box));
    if (!withLabel)
        return;
    // At width 60 the label starts at 14 + 8 = 22; at width 16 the gap shrinks to 2 and the label
    // is empty, never negative.
    const int gap = std::min(width - switchSize, labelGap);
    g.setFont(getFontFor(*this, FontStyle::normal));
    g.drawText(getButtonText(),
               juce::Rectangle(switchSize + gap, 0, width - switchSize - gap, height),
               juce::Justification::centredLeft, true);
}

} // namespace Kivo
