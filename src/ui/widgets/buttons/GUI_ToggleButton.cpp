/*
 * Paints the effect toggle as a filled label that swaps its text and fill colours when on, and the
 * heart as one of two icons. Both read the toggle state anew at each paint.
 */
#include "ui/widgets/buttons/GUI_ToggleButton.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

namespace Kivo {
namespace {

constexpr float fxCorner = 2.0f, fxTextHeight = 8.0f;
constexpr float fxOffFillAlpha = 0.1f;
constexpr int fxTextInset = 10;
/// The arrow's box, from the right edge and the vertical centre.
constexpr float arrowFromRight = 14.0f, arrowAboveCentre = 2.75f;
constexpr float arrowWidth = 3.0f, arrowHeight = 5.5f;

} // namespace

// The name starts empty, so a kind that shows text has to set it itself, as `GUI_FX_Toggle` does.
GUI_ToggleButton::GUI_ToggleButton() : KeyboardAccessible(juce::String()) {}

GUI_FX_Toggle::GUI_FX_Toggle(const juce::String& text) {
    setButtonText(text);
    // A plain `juce::Button` does not toggle on click unless told to; the heart leaves this off
    // because its owner sets the state.
    setClickingTogglesState(true);
}

void GUI_FX_Toggle::paintButton(juce::Graphics& g, bool, bool) {
    const bool on = getToggleState();
    const auto text = findColour(Colour::text, true);
    auto textColour = on ? findColour(Colour::background, true) : text;
    // On, the text colour becomes an opaque fill and the background colour writes on it; off, the
    // same colour fills at alpha 0.1.
    auto fill = text.withAlpha(on ? 1.0f : fxOffFillAlpha);
    textColour = greyedUnless(isEnabled(), textColour);
    fill = greyedUnless(isEnabled(), fill);

    const auto bounds = getLocalBounds();
    fillRoundedRectangle(g, fill, bounds.toFloat(), fxCorner);
    g.setColour(textColour);
    g.setFont(getFontFor(*this, FontWeight::medium, fxTextHeight));
    if (!arrow) {
        g.drawText(getButtonText(), bounds, juce::Justification::centred, false);
        return;
    }
    // The text is inset by 10 at both sides, and the clamp leaves an empty box in buttons narrower
    // than 20.
    g.drawText(getButtonText(),
               juce::Rectangle(bounds.getX() + fxTextInset, bounds.getY(),
                               std::max(bounds.getWidth() - 2 * fxTextInset, 0),
                               bounds.getHeight()),
               juce::Justification::centredLeft, false);
    // In a button of 60 by 20 the arrow's box starts at (46, 7.25); being 5.5 high, it is centred
    // on the middle line at 10.
    const juce::Rectangle<float> box(static_cast<float>(bounds.getWidth()) - arrowFromRight,
                                     static_cast<float>(bounds.getY()) +
                                         static_cast<float>(bounds.getHeight()) / 2.0f -
                                         arrowAboveCentre,
                                     arrowWidth, arrowHeight);
    g.fillPath(getIconImage(Icons::arrowRight, 0, box));
}

void GUI_LikeToggle::paintButton(juce::Graphics& g, bool, bool) {
    // Asks the look and feel directly, so a colour set on this component or its parents has no
    // effect here.
    g.setColour(getLookAndFeel().findColour(Colour::headerTextPrimary));
    g.fillPath(
        drawIconImage(getToggleState() ? Icons::boreal_solid_heart : Icons::boreal_heart, *this));
}

} // namespace Kivo
