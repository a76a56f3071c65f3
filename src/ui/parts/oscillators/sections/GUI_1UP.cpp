/*
 * Builds the 1Up section of one oscillator by binding its header switch and volume control to the
 * octave-up fields of the oscillator's record.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

GUI_OscItem::GUI_1UP::GUI_1UP(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "1Up", true) {
    setName("1Up");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        headerSwitch(osc.octaveUp),
        {.control = &vol, .name = "Vol", .field = osc.octaveUpLevel, .page = 0},
    });
    refreshControls();
}
