/// The ids by which components ask the skin for a colour: `findColour(Colour::accent, true)`.
/// Constants and pure functions, for any thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

/// The theme colours in the order of their ids. Skin documents call them by these very names.
// clang-format off
#define LUMAR_THEME_COLOURS(X) \
    X(theme) X(windowBackground) X(accent) X(background) X(text) X(groupBackground) X(groupText) \
    X(logo) X(textSecondary) X(textSelected) X(textMuted) X(light) X(header) X(containerBG) \
    X(containerFG) X(display) X(browserSelected) X(browserHover) X(buttonsForeground) \
    X(buttonsCategorySelected) X(selectorBG) X(frame) X(textbox) X(line1) X(line2) X(dial1) \
    X(dial2) X(themeBackground) X(themeSecondary) X(headerBackground) X(headerTextPrimary) \
    X(headerSecondary) X(primary) X(secondary) X(textOnSecondary) X(purple) X(blue) X(green) \
    X(neonYellow) X(yellow) X(orange) X(red) X(modulated) X(tint) X(label) X(panelTabBackground) \
    X(panelTabLabel) X(panelTabActiveAccent) X(heartEmpty) X(heartFilled) X(scrollbarBackground) \
    X(scrollbarThumb) X(scrollbarThumbHover) X(dialRing) X(dialTicks) X(dialOutline) X(dialTop) \
    X(dialBottom) X(dialLine) X(dialTopHighlight) X(dialTopMiddle) X(dialTopShadow) X(dialValue) \
    X(dialModulated) X(dialLabelGroup) X(groupLabelBackground) X(groupTitleBackground) \
    X(groupTitleLabel) X(groupScrollbarBackground) X(groupScrollbarThumb) \
    X(groupScrollbarThumbHover) X(browserBackgroundHover) X(browserBackgroundSelected) \
    X(groupTextDark) X(groupMultiSelected) X(browserTextHover) X(browserTextSelected) \
    X(browserIcon) X(browserIconHover) X(browserIconSelected) X(browserNumber) \
    X(browserNumberHover) X(browserNumberSelected) X(shadow) X(hwButtonDisabled) X(hwButtonOff) \
    X(hwButtonOffHover) X(hwButtonBevelLight) X(hwButtonBevelDark) X(hwButtonOn) \
    X(hwButtonOnHover) X(hwButtonText) X(eventGridOverviewFrame) X(eventGridBackground) \
    X(eventGridBlack) X(eventGridBeat) X(eventGridBar) X(eventGridScrollbarBackground) \
    X(eventGridScrollbarThumb) X(eventGridScrollbarThumbHover) X(event) X(eventOutline) \
    X(eventText) X(eventSelected) X(eventPlaying) X(eventSelectedPlaying) \
    X(eventMarkerBackground) X(eventMarkerText) X(eventMarkerLoop) X(eventPlayhead) \
    X(fxBackground) X(fxModulated) X(fxDry) X(layerModulated) X(layerMetaInactiveText) \
    X(layerOsc) X(layerOscBackground) X(avatarOutline) X(scopeBackground) X(scopeFill) \
    X(scopeLine) X(vuMeterFill) X(loadingBar) X(productLogo) X(productLogoAccent) \
    X(midiWhiteKeys) X(midiWhiteMouse) X(midiWhiteDown) X(midiBlackKeys) X(midiBlackMouse) \
    X(midiBlackDown) X(midiWheel) X(midiShadow) X(tagNegativeBack) X(tagNegativeText) \
    X(tagLikeOff) X(tagLikeOn) X(tag1) X(tag2) X(tag3) X(tag4) X(tag5) X(tag6) X(fx1) X(fx2) \
    X(fx3) X(fx4) X(fx5) X(fx6) X(backgroundNoise) X(decorationNotchesDark) \
    X(decorationNotchesBright) X(decorationNotchesShadow) X(decorationSlit) X(decorationScrew) \
    X(oscDisabled) X(oscOscillator) X(oscSample) X(oscWavetable) X(oscTimestretch) X(oscRetro) \
    X(oscCloud) X(oscFM) X(oscGranular)
// clang-format on

namespace Kivo {
namespace Colour {

// The enum is unscoped with a fixed int type, so an id converts by itself to the int that JUCE's
// colour calls take. The enclosing namespace keeps short names such as text or red out of the rest
// of Kivo.
enum Id : int {
    // Only an anchor for counting: an enumerator without a value is one more than the one before
    // it, so theme, the first name of the list, gets 0x2000000, windowBackground 0x2000001 and
    // accent 0x2000002. A name put in the middle of the list moves every id after it up by one.
    beforeTheme = 0x2000000 - 1,
#define LUMAR_ENUMERATOR(name) name,
    LUMAR_THEME_COLOURS(LUMAR_ENUMERATOR)
#undef LUMAR_ENUMERATOR

    // The colours of single kinds of component.
    toggleTickInactive = 0x2000300,
    // Counts on to 0x2000301. The theme ids start 0x300 lower, so the list has room for 768 names
    // before it runs into this block; an enum accepts two names with the same value without an
    // error.
    toggleOutline,
    toggleOutlineInactive,

    outlineButtonOff = 0x2006000,
    outlineButtonOn,

    focusFrame = 0x2130000,
    focusFrameInner,
    focusFrameOuter,

    pathIcon = 0x3000200,

    // Icon and background each have four colours: off, off under the mouse, on, and on under the
    // mouse. The eight ids run from 0x3000300 to 0x3000307, clear of the list box block at
    // 0x3000400.
    pathButtonIcon = 0x3000300,
    pathButtonIconHover,
    pathButtonBackground,
    pathButtonBackgroundHover,
    pathButtonIconOn,
    pathButtonIconOnHover,
    pathButtonBackgroundOn,
    pathButtonBackgroundOnHover,

    listboxBackground = 0x3000400,
    listboxOutline,
};

} // namespace Colour

/// The look of a disabled control's colours.
inline juce::Colour greyed(juce::Colour colour, float saturation = 0.0f,
                           float brightness = 0.375f) {
    // Hue and alpha stay as they are, so a translucent colour remains as translucent. With the
    // defaults the saturation becomes 0, a pure grey, and a brightness of 0.8 becomes 0.3.
    return juce::Colour::fromHSV(colour.getHue(), colour.getSaturation() * saturation,
                                 colour.getBrightness() * brightness, colour.getFloatAlpha());
}

inline juce::Colour greyedUnless(bool isEnabled, juce::Colour colour) {
    return isEnabled ? colour : greyed(colour);
}

/// Sets the brightness so that hues which look dark, such as blue, come out as bright as the rest.
inline juce::Colour withPerceivedBrightness(juce::Colour colour, float brightness) {
    // Makes up for only a third of the shortfall, so dark-looking hues are lifted towards the
    // others and not fully matched.
    constexpr float compensation = 0.33f;
    // Zero for white and greys, largest for blue: pure blue has brightness 1 but a perceived
    // brightness of about 0.26, a shortfall of 0.74. Asked for 0.7, it gets about 0.7 + 0.33 *
    // 0.74 = 0.94.
    const float shortfall = colour.getBrightness() - colour.getPerceivedBrightness();
    return colour.withBrightness(brightness + compensation * shortfall);
}

} // namespace Kivo
