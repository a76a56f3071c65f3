/*
 * Builds the Pitch section, whose header switch sets tempo sync and whose slider sets the sample
 * tempo.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// The Timestretch section binds the same tempo field with the same limits; keep the two in step.
constexpr int lowestTempo = 60, highestTempo = 180;

} // namespace

GUI_OscItem::GUI_TPitch::GUI_TPitch(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Pitch", true) {
    setName("Pitch");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        headerSwitch(osc.tempoSync),
        {.control = &bpm,
         .name = "BPM",
         .field = osc.sampleTempo,
         .minimum = lowestTempo,
         .maximum = highestTempo,
         .page = 0},
    });
    refreshControls();
}
