/*
 * Binds the reverb's controls to its record and keeps the dependent ones in step with it. Two
 * watches drive this: a change of shimmer or model leads to refreshFromRecord, which works out
 * from the record alone what is enabled, dimmed or selected. The picture is separate, refreshed on
 * display ticks that also request the engine's tap while the unit is on.
 */
#include "ui/parts/effects/units/GUI_FX_AAReverb.h"

#include "dsp/effects/reverb/ReverbWrapper.h"
#include "engine/effects/FXGroupEffects.h"
#include "ui/editor/EditorContext.h"

namespace {

/// The two families of models, each under its own heading.
constexpr const char* modelMenu = "#DoviZuvivari | Room | Hall | Arena | - | #QuenVerb | Nuclear | "
                                  "Solar | Nova | Space | Singularity";

// Lists the menu's items in the menu's order, without its headings and separator; a new model
// needs an entry in both.
constexpr GUI_FX_Base::ValueName modelNames[] = {
    {"Room", "room"},   {"Hall", "hall"}, {"Arena", "arena"}, {"Nuclear", "nuclear"},
    {"Solar", "solar"}, {"Nova", "nova"}, {"Space", "space"}, {"Singularity", "singularity"},
};

constexpr int maxPreDelayMs = 1000;
// An octave either way.
constexpr int maxShiftSemitones = 12;
/// The shimmer picture is dimmed to this while the shimmer is off.
constexpr float shimmerOffAlpha = 0.3f;

} // namespace

GUI_FX_AAReverb::GUI_FX_AAReverb(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::reverb, group, "reverb", Kivo::Colour::fx2),
      visualizer(groupEngine().effect(FXId::reverb), chain().reverb,
                 groupEngine().meters.tapsOf(FXId::reverb)),
      record(chain().reverb) {
    addControls({
        {.control = &mix, .name = "Mix", .field = record.mix},
        {.control = &preDelay,
         .name = "Pre-Delay",
         .field = record.preDelay,
         .maximum = maxPreDelayMs,
         .suffix = " ms",
         .reapplies = true},
        {.control = &decay, .name = "Decay", .field = record.decay},
        {.control = &modulation, .name = "Modulation", .field = record.modulation},
        {.control = &lowCut, .name = "Low-Cut", .field = record.lowCut},
        {.control = &highCut, .name = "High-Cut", .field = record.highCut},
        {.control = &damping, .name = "Damping", .field = record.damping},
        {.control = &earlyLate, .name = "Early-Late", .field = record.earlyLate},
        {.control = &shimmer, .name = "Shimmer", .field = Kivo::BoundField::onOff(record.shimmer)},
        {.control = &feedback, .name = "Feedback", .field = record.shimmerFeedback},
        {.control = &shift,
         .name = "Shift",
         .field = record.shimmerShift,
         .minimum = -maxShiftSemitones,
         .maximum = maxShiftSemitones},
        {.control = &split, .name = "Split", .field = record.shimmerSplit, .maximum = 1},
    });

    addDropdown(model, modelMenu, modelNames, record.model);

    addVisualizer(visualizer);
    addDecoration(lines);
    if (auto* taps = groupEngine().meters.tapsOf(FXId::reverb))
        tap = DisplayShare(taps->mode, FXUnitTaps::Mode::outputOnly, FXUnitTaps::Mode::off);

    watch(Kivo::BoundField::onOff(record.shimmer), [this] { refreshFromRecord(); });
    // The unit is updated before the controls are refreshed; the shimmer's watch above needs the
    // refresh alone.
    watch(record.model, [this] {
        updateUnit();
        refreshFromRecord();
    });
}

// Safe to repeat, as it reads the record and writes nothing back to it.
void GUI_FX_AAReverb::refreshFromRecord() {
    using Reverb = Kivo::fx::ReverbWrapper;
    // The family is derived from the stored name on each call, so early-late follows a model set
    // by the menu or by a load alike.
    const auto family = Reverb::modelFromName(record.model.view()).family;
    earlyLate.setEnabled(family == Reverb::Family::quen);

    // Any stored value but 1 shows the first item: 0 and 2 both give 0.0. Without a notification,
    // showing the value does not count as an edit.
    split.setValue(record.shimmerSplit == 1 ? 1.0 : 0.0, juce::dontSendNotification);

    const bool shimmering = record.shimmer != 0;
    // The casts give the list's elements one type, which a braced list in a range-for needs. The
    // shimmer button is left out, or it could not be switched on again.
    for (juce::Component* part :
         {static_cast<juce::Component*>(&lines), static_cast<juce::Component*>(&feedback),
          static_cast<juce::Component*>(&shift), static_cast<juce::Component*>(&split)})
        part->setEnabled(shimmering);
    lines.setAlpha(shimmering ? 1.0f : shimmerOffAlpha);
}

void GUI_FX_AAReverb::updateDisplay() {
    // Read once, so the tap's request and the refresh agree within a tick.
    const bool enabled = isUnitEnabled();
    tap.want(enabled);
    if (enabled)
        visualizer.refresh();
}

// Hiding withdraws the request; showing again leaves it to the next tick.
void GUI_FX_AAReverb::componentVisibilityChanged() {
    if (!isShowing())
        tap.want(false);
}

void GUI_FX_AAReverb::skinChanged() {
    GUI_FX_Base::skinChanged();
    makeComboBoxTransparent();
    // The false keeps the search from asking parents for the colour: it comes from this panel or
    // its look and feel.
    setColour(Kivo::Colour::tint, findColour(getAccentColourId(), false));
}
