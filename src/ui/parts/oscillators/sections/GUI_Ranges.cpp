/*
 * Builds the key and velocity range section and keeps its limits consistent with each other. Each
 * change of a limit runs applyConstraints(), which asks OscZones::limitChoices what may still be
 * chosen and narrows the menus and sliders to that. followNoteNames() keeps the note menus in step
 * with the middle C preference; since it replaces their items, a call that reports a change has to
 * be followed by applyConstraints().
 */
#include "services/Preferences.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"
#include "ui/parts/oscillators/zones/ZoneRules.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/menus/NoteNameItems.h"

namespace {

/// Only the bottom-left corner is rounded: the main section above and the panel beside close it.
constexpr int rangesCornerMask = 8;

} // namespace

GUI_OscItem::GUI_Ranges::GUI_Ranges(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Ranges", true), keyVis(context, oscillator),
      velVis(context, oscillator) {
    setName("Ranges");
    cornerMask = rangesCornerMask;
    auto& osc = record();
    auto& keys = osc.keyRange;
    auto& velocities = osc.velocityRange;
    // The note items have to exist before addControls binds the two menus to their fields.
    followNoteNames();
    // The preference can change while the section is open, so the names are checked again just
    // before a menu opens.
    for (auto* menu : {&keyLow, &keyHigh})
        menu->onShowPopup = [this] {
            if (followNoteNames())
                applyConstraints();
        };
    addControls({
        headerSwitch(osc.rangesEnabled),
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &keyFadeIn, .name = "Kfadein", .field = keys.fadeIn, .page = 0},
        {.control = &keyLow, .name = "Klow", .field = keys.low, .maximum = 0, .page = 0},
        {.control = &keyHigh, .name = "Khigh", .field = keys.high, .maximum = 0, .page = 0},
        {.control = &keyFadeOut, .name = "Kfadeout", .field = keys.fadeOut, .page = 0},
        {.control = nullptr, .name = "Key range", .page = 0},
        {.control = nullptr, .name = "Velocity range", .page = 0},
        {.control = &velFadeIn, .name = "Vfadein", .field = velocities.fadeIn, .page = 0},
        {.control = &velLow, .name = "Vlow", .field = velocities.low, .minimum = 1, .page = 0},
        {.control = &velHigh,
         .name = "Vhigh",
         .field = velocities.high,
         .minimum = 1,
         .defaultValue = Kivo::highestNote,
         .page = 0},
        {.control = &velFadeOut, .name = "Vfadeout", .field = velocities.fadeOut, .page = 0},
    });
    // Pictures, not fields: no caption and no binding of their own.
    for (auto* picture : std::initializer_list<juce::Component*>{&keyVis, &velVis})
        getPage(0)->addAndMakeVisible(*picture);
    for (auto* number : {&keyFadeIn, &keyFadeOut, &velFadeIn, &velLow, &velHigh, &velFadeOut}) {
        number->setShowArrows(false);
        number->setRepaintsOnMouseActivity(true);
    }
    // One limit bounds the choices for its counterpart, so the four share one callback.
    for (auto* limit : {&keys.low, &keys.high, &velocities.low, &velocities.high})
        watch(Kivo::BoundField(*limit), [this] { applyConstraints(); });
    refreshControls();
}

bool GUI_OscItem::GUI_Ranges::followNoteNames() {
    const int middleC = editor.getPreferences().middleCOctave;
    const bool renamed = Kivo::setNoteNameItems(keyLow, middleC);
    // The call stands left of the || on purpose: the other way round, a renamed low menu would
    // short-circuit it and leave the high menu with its old names.
    if (Kivo::setNoteNameItems(keyHigh, middleC) || renamed) {
        // New items are all enabled; the limits are applied to them afresh.
        enabledKeyLimits.reset();
        return true;
    }
    return false;
}

// The names come before the constraints, because new items drop the remembered limits and start
// out enabled.
void GUI_OscItem::GUI_Ranges::refreshControls() {
    OscSection::refreshControls();
    followNoteNames();
    applyConstraints();
    keyVis.refresh();
    velVis.repaint();
}

void GUI_OscItem::GUI_Ranges::applyConstraints() {
    const auto& osc = record();
    const auto choice = OscZones::limitChoices(osc.keyRange, osc.velocityRange);
    // Going through every note in both menus is skipped while the limits are the same. After a
    // reset the remembered value is empty and equals no pair, so the loop runs.
    if (const std::pair limits{choice.highestKeyLow, choice.lowestKeyHigh};
        enabledKeyLimits != limits) {
        // Item ids are the note plus one. With a highest low key of 72 and a lowest high key of
        // 48, the low menu offers ids 1 to 73 and the high menu ids from 49 up.
        for (int note = 0; note <= Kivo::highestNote; ++note) {
            keyLow.setItemEnabled(note + 1, note <= choice.highestKeyLow);
            keyHigh.setItemEnabled(note + 1, note >= choice.lowestKeyHigh);
        }
        enabledKeyLimits = limits;
    }
    // A slider that is not shown keeps its old range, as its limits are not meant to be used then.
    velLow.setVisible(choice.velocityLowShown);
    if (choice.velocityLowShown)
        velLow.setRange(OscZones::lowestVelocity, choice.velocityLowMax, 1.0);
    velHigh.setVisible(choice.velocityHighShown);
    if (choice.velocityHighShown)
        velHigh.setRange(choice.velocityHighMin, Kivo::highestNote, 1.0);
    // A new range can move a slider's value, so both are set from the record again.
    auto& binder = context.getDirectMemory();
    binder.mapToDisplay(velLow);
    binder.mapToDisplay(velHigh);
}
