/*
 * Builds the Polygonal section and enables its page just while the oscillator plays the polygonal
 * waveform.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

GUI_OscItem::GUI_Polygonal::GUI_Polygonal(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Polygonal", false) {
    setName("Polygonal");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &phase, .name = "Phase", .field = osc.polygonPhase, .page = 0},
        {.control = &teeth, .name = "Teeth", .field = osc.polygonTeeth, .page = 0},
        {.control = &rotation, .name = "Rot", .field = osc.polygonRotation, .page = 0},
    });
    // The watch handles later waveform changes; the direct call sets the state for the waveform
    // already chosen.
    watch(name().path, [this] { updateEnabled(); });
    updateEnabled();
    refreshControls();
}

// Disabling the page disables the controls on it as well, so they need no separate handling.
void GUI_OscItem::GUI_Polygonal::updateEnabled() {
    if (auto* page = getPage(0))
        page->setEnabled(playsWaveform({"OSC/POLYGONAL"}));
}
