/*
 * Builds the main settings section of an oscillator: type menu, mute and solo, level, pan, pitch
 * and shaping controls. Most controls write their field of the record through the binding made in
 * addControls. Mute and solo instead go through edit functions, since one click can concern
 * several slots. The type menu is filled separately, and again after a skin change.
 */
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/parts/oscillators/OscTypeMenu.h"
#include "ui/parts/oscillators/sections/OscSections.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr int panCentre = 64;
constexpr double panDetentWidth = 0.15, transposeDetentWidth = 0.05;
constexpr int transposeRange = 48, detuneRange = 100, keyTrackRange = 100, randomMax = 100;
/// Only the top-left corner is rounded: the card and the ranges below carry the rest.
constexpr int mainCornerMask = 1;

} // namespace

GUI_OscItem::GUI_OSC::GUI_OSC(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Settings", false),
      accent(&context, Kivo::GUI_AccentBar::Mode::oscillator, oscillator) {
    setName("OSC");
    // One bit stands for one corner, so a change of layout around this section needs another mask.
    cornerMask = mainCornerMask;
    auto& osc = record();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &accent, .name = "accent", .maximum = 1, .page = 0, .captioned = false},
        {.control = &bk1, .name = "bk1", .maximum = 1, .page = 0, .captioned = false},
        {.control = &bk2, .name = "bk2", .maximum = 1, .page = 0, .captioned = false},
        {.control = &mode,
         .name = "mode",
         .field = osc.type,
         .maximum = 0,
         .page = 0,
         .captioned = false},
        {.control = &mute,
         .name = "mute",
         .field = osc.mute,
         .maximum = 1,
         .page = 0,
         .captioned = false},
        {.control = &solo,
         .name = "solo",
         .field = osc.solo,
         .maximum = 1,
         .page = 0,
         .captioned = false},
        {.control = &vol, .name = "Vol", .field = osc.level, .page = 0},
        {.control = &pan, .name = "Pan", .field = osc.pan, .page = 0},
        {.control = &trs,
         .name = "Trs",
         .field = osc.transpose,
         .minimum = -transposeRange,
         .maximum = transposeRange,
         .page = 0},
        {.control = &det,
         .name = "Det",
         .field = osc.detune,
         .minimum = -detuneRange,
         .maximum = detuneRange,
         .page = 0},
        {.control = &ktrk,
         .name = "Ktrk",
         .field = osc.keyTracking,
         .minimum = -keyTrackRange,
         .maximum = keyTrackRange,
         .page = 0},
        {.control = &rnd, .name = "Rnd", .field = osc.randomPitch, .maximum = randomMax, .page = 0},
        {.control = &del, .name = "Del", .field = osc.delay, .page = 0},
        {.control = &drv, .name = "Drv", .field = osc.drive, .page = 0},
        {.control = &asym, .name = "Asym", .field = osc.asymmetry, .page = 0},
        {.control = &fold, .name = "Fold", .field = osc.fold, .page = 0},
    });
    pan.setDefaultValue(panCentre, panDetentWidth);
    pan.setCentreValue(panCentre);
    // The detents sit on whole octaves, 12 semitones apart; the ends of the range at -48 and 48
    // need none.
    trs.setDetents({-36, -24, -12, 0, 12, 24, 36}, transposeDetentWidth);

    // Neither switches itself: the edits write the bytes of this slot and of the others.
    mute.setClickingTogglesState(false);
    // The new state is the opposite of the stored byte, not of the button's look, as the button
    // does not toggle itself. With a stored 0 a plain click mutes this slot, and a click with
    // shift asks for the exclusive mute.
    mute.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        const bool muted = record().mute == 0;
        if (keys.isShiftDown())
            OSHelpers::OSC::setMutedExclusive(editor, slot, muted);
        else
            OSHelpers::OSC::setMuted(editor, slot, muted);
    };
    solo.setClickingTogglesState(false);
    // The modifiers work the other way round from mute: a plain click solos exclusively, while
    // shift or the right button changes the solo of this slot without the exclusive edit.
    solo.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        const bool soloed = record().solo == 0;
        if (keys.isShiftDown() || keys.isRightButtonDown())
            OSHelpers::OSC::setSoloed(editor, slot, soloed);
        else
            OSHelpers::OSC::setSoloedExclusive(editor, slot, soloed);
    };
    // The menu is filled before the refresh, so that the stored type has an item to be shown by.
    buildOSCModeMenu(editor, slot, mode);
    refreshControls();
}

void GUI_OscItem::GUI_OSC::skinChanged() {
    OscSection::skinChanged();
    // The icons take the menus' new text colour.
    buildOSCModeMenu(editor, slot, mode);
    // Building the menu anew replaces its items, so the stored type is mapped onto it once more.
    // Without this the menu could lose its selection after a skin change.
    context.getDirectMemory().mapToDisplay(mode);
}
