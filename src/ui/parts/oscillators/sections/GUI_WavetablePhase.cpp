/*
 * Builds one oscillator slot's section of six wavetable dials on a card. The constructor takes the
 * slot's record from the base class, ties each dial to one field of it, and then refreshes the
 * controls.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// Used with either sign, so Bend runs from -63 to 63 and Frmnt from -127 to 127.
constexpr int bendRange = 63, formantRange = 127;

} // namespace

GUI_OscItem::GUI_WavetablePhase::GUI_WavetablePhase(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Wavetable Phase", false) {
    setName("Wavetable Phase");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &pos, .name = "Pos", .field = osc.wavetablePosition, .page = 0},
        {.control = &bend,
         .name = "Bend",
         .field = osc.wavetableBend,
         .minimum = -bendRange,
         .maximum = bendRange,
         .page = 0},
        {.control = &formant,
         .name = "Frmnt",
         .field = osc.wavetableFormant,
         .minimum = -formantRange,
         .maximum = formantRange,
         .page = 0},
        {.control = &remix, .name = "Remix", .field = osc.wavetableRemix, .page = 0},
        {.control = &mirror, .name = "Mirror", .field = osc.wavetableMirror, .page = 0},
        {.control = &sync, .name = "Sync", .field = osc.wavetableSync, .page = 0},
    });
    refreshControls();
}
