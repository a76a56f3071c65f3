/*
 * Builds the Phase section, which binds the source of the start phase and its lower and upper
 * bound to the oscillator's record.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int phaseMax = 99; ///< percent of the waveform or sample

} // namespace

GUI_OscItem::GUI_Phase::GUI_Phase(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Phase", false) {
    setName("Phase");
    auto& osc = record();
    // The card and bk have neither field nor caption; they are part of the layout only. The mode
    // is a choice between 0 and 1.
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &mode, .name = "Mode", .field = osc.startPhaseSource, .maximum = 1, .page = 0},
        {.control = &bk, .name = "bk", .maximum = 1, .page = 0, .captioned = false},
        {.control = &min,
         .name = "Min",
         .field = osc.startPhaseMin,
         .maximum = phaseMax,
         .page = 0},
        {.control = &max,
         .name = "Max",
         .field = osc.startPhaseMax,
         .maximum = phaseMax,
         .page = 0},
    });
    refreshControls();
}
