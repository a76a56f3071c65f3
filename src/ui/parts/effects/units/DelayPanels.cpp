/*
 * Ties the dials, sync switches and mode menu of two delay units to the records in their group's
 * chain. The constructors do the wiring, and from then on watches on the sync byte and the mode
 * call updateUnit, so a change from outside the panel is handled like a click. For the delay with
 * a picture, display ticks ask for the engine's tap while the unit is on, and hiding the panel
 * gives it up.
 */
#include "ui/parts/effects/units/DelayPanels.h"

#include "engine/effects/FXGroupEffects.h"
#include "services/DisplayTexts.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/effects/ValueTexts.h"

namespace {

constexpr const char* modeMenu = "Mono | Stereo | Cross | Ping Pong";

// The first text of each pair repeats an item of modeMenu in the same order, so the two lists must
// change together.
constexpr GUI_FX_Base::ValueName modeNames[] = {
    {"Mono", "mono"}, {"Stereo", "stereo"}, {"Cross", "cross"}, {"Ping Pong", "pingpong"}};

/// The time dial reads as a note length while the sync byte is on.
void followSync(juce::Slider& time, const uint8_t& sync, auto text, auto fromText) {
    // Holds the byte by reference and reads it at each formatting, long after this function has
    // returned, so the record must outlive the dial's use of it.
    time.textFromValueFunction = [&sync, text](double v) { return text(v, sync != 0); };
    time.valueFromTextFunction = [&sync, fromText](const juce::String& t) {
        return fromText(t, sync != 0);
    };
    // Assigning the functions does not reformat the text already on the dial.
    time.updateText();
}

} // namespace

GUI_FX_Delay::GUI_FX_Delay(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::delay, group, "delay", Kivo::Colour::fx4),
      visualizer(groupEngine().effect(FXId::delay), chain().delay,
                 groupEngine().meters.tapsOf(FXId::delay)),
      record(chain().delay) {
    addControls({
        {.control = &mix, .name = "Mix", .field = record.mix},
        {.control = &time, .name = "Time", .field = record.time, .reapplies = true},
        {.control = &feedback, .name = "Feedback", .field = record.feedback},
        {.control = &modulation, .name = "Modulation", .field = record.modulation},
        {.control = &lowCut, .name = "Low-Cut", .field = record.lowCut},
        {.control = &highCut, .name = "High-Cut", .field = record.highCut},
    });
    addAndMakeVisible(sync);
    const auto syncField = Kivo::BoundField::onOff(record.sync);
    bind(sync, syncField);
    // The lambda only swaps arguments: followSync passes the value first, getTimeText takes the
    // flag first.
    followSync(
        time, record.sync, [](double v, bool synced) { return Kivo::getTimeText(synced, v); },
        Kivo::getTimeValueFromText);
    // Sync changes how the same stored time reads without moving the dial, so its text has to be
    // rebuilt here.
    watch(syncField, [this] {
        time.updateText();
        updateUnit();
    });

    addDropdown(mode, modeMenu, modeNames, record.mode);
    watch(record.mode, [this] { updateUnit(); });

    addVisualizer(visualizer);
    // Without taps the share keeps its default state, and the later calls of want still go to it.
    if (auto* taps = groupEngine().meters.tapsOf(FXId::delay))
        tap = DisplayShare(taps->mode, FXUnitTaps::Mode::outputOnly, FXUnitTaps::Mode::off);
}

void GUI_FX_Delay::updateDisplay() {
    const bool enabled = isUnitEnabled();
    tap.want(enabled);
    if (enabled)
        visualizer.refresh();
}

void GUI_FX_Delay::updateDisplayLimited() {
    tap.want(false);
    visualizer.reset();
}

// Drops the tap but does not ask for it again; a panel that reappears waits for its next
// updateDisplay.
void GUI_FX_Delay::componentVisibilityChanged() {
    if (!isShowing())
        tap.want(false);
}

void GUI_FX_Delay::skinChanged() {
    GUI_FX_Base::skinChanged();
    makeComboBoxTransparent();
}

GUI_FX_Bbd::GUI_FX_Bbd(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::bucketDelay, group, "bbd", Kivo::Colour::fx4),
      record(chain().bucketDelay) {
    addControls({
        {.control = &mix, .name = "Mix", .field = record.mix},
        {.control = &time, .name = "Time", .field = record.time},
        {.control = &highCut, .name = "High-Cut", .field = record.highCut},
        {.control = &lowCut, .name = "Low-Cut", .field = record.lowCut},
        {.control = &feedback, .name = "Feedback", .field = record.feedback},
        {.control = &drive, .name = "Drive", .field = record.drive},
        {.control = &age, .name = "Age", .field = record.age},
        {.control = &width, .name = "Width", .field = record.width},
    });
    addAndMakeVisible(sync);
    const auto syncField = Kivo::BoundField::onOff(record.sync);
    bind(sync, syncField);
    // Both functions already take their arguments in followSync's order, so no lambda is needed.
    followSync(time, record.sync, getBucketDelayTimeText, getBucketDelayTimeFromText);
    watch(syncField, [this] {
        time.updateText();
        updateUnit();
    });
}
