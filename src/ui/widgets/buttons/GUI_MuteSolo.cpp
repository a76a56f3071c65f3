/*
 * Paints one half of the pill by its kind and toggle state, and hands clicks with their modifiers
 * to the owner, who decides what becomes of the state.
 */
#include "ui/widgets/buttons/GUI_MuteSolo.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr float corner = 5.0f, textHeight = 12.0f;
constexpr float onFillAlpha = 0.3f, offTextAlpha = 0.3f;

} // namespace

GUI_MuteSolo::GUI_MuteSolo(int buttonKind)
    : ToggleButton(buttonKind == mute ? "mute" : "solo"), kind(buttonKind) {
    // Without this a click would flip the state before the owner's callback could decide on it.
    setClickingTogglesState(false);
    setWantsKeyboardFocus(false);
}

void GUI_MuteSolo::clicked(const juce::ModifierKeys& modifiers) {
    if (onClickWithModifiers)
        onClickWithModifiers(modifiers);
    ToggleButton::clicked(modifiers);
}

void GUI_MuteSolo::paintButton(juce::Graphics& g, bool, bool) {
    const bool on = getToggleState();
    const int stateColour = isMute() ? Colour::yellow : Colour::orange;
    // On, the state colour fills at alpha 0.3 under opaque text of the same colour; off, the fill
    // is opaque and the text drops to 0.3.
    const auto fill = findColour(on ? stateColour : offColourId).withAlpha(on ? onFillAlpha : 1.0f);
    const auto text =
        findColour(on ? stateColour : textColourId).withAlpha(on ? 1.0f : offTextAlpha);
    fillRoundedRectangle(g, fill, getLocalBounds().toFloat(), corner,
                         isMute() ? CornerMask::left : CornerMask::right);
    g.setColour(text);
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    g.drawText(isMute() ? "M" : "S", getLocalBounds(), juce::Justification::centred, false);
}

} // namespace Kivo
