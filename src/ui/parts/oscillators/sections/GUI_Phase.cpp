#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int phaseMax = 99; ///< percent of the waveform or sample

} // namespace

GUI_OscItem::GUI_Phase::GUI_Phase(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Phase", false) {
    setName("Phase");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "*card", .maximum = 1, .page = 0},
        {.control = &mode, .name = "Mode", .maximum = 1, .field = osc.startPhaseSource, .page = 0},
        {.control = &bk, .name = "*bk", .maximum = 1, .page = 0},
        {.control = &min,
         .name = "Min",
         .maximum = phaseMax,
         .field = osc.startPhaseMin,
         .page = 0},
        {.control = &max,
         .name = "Max",
         .maximum = phaseMax,
         .field = osc.startPhaseMax,
         .page = 0},
    });
    refreshControls();
}
