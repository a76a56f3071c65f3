#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int bendRange = 63, formantRange = 127;

} // namespace

GUI_OscItem::GUI_WavetablePhase::GUI_WavetablePhase(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Wavetable Phase", false) {
    setName("Wavetable Phase");
    auto& osc = record();
    using Kivo::OscDest;
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &pos,
         .name = "Pos",
         .field = osc.wavetablePosition,
         .modulation = dest(OscDest::wavetablePosition),
         .page = 0},
        {.control = &bend,
         .name = "Bend",
         .field = osc.wavetableBend,
         .modulation = dest(OscDest::wavetableBend),
         .minimum = -bendRange,
         .maximum = bendRange,
         .page = 0},
        {.control = &formant,
         .name = "Frmnt",
         .field = osc.wavetableFormant,
         .modulation = dest(OscDest::wavetableFormant),
         .minimum = -formantRange,
         .maximum = formantRange,
         .page = 0},
        {.control = &remix,
         .name = "Remix",
         .field = osc.wavetableRemix,
         .modulation = dest(OscDest::wavetableRemix),
         .page = 0},
        {.control = &mirror,
         .name = "Mirror",
         .field = osc.wavetableMirror,
         .modulation = dest(OscDest::wavetableMirror),
         .page = 0},
        {.control = &sync,
         .name = "Sync",
         .field = osc.wavetableSync,
         .modulation = dest(OscDest::wavetableSync),
         .page = 0},
    });
    refreshControls();
}
