/*
 * Builds the Mod section with its pulse width and hard sync controls, and keeps each enabled just
 * for the waveforms that it applies to. The oscillator's waveform path is watched, and a refresh
 * works out both states again.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// 4800 cents are 48 semitones, or four octaves.
constexpr int syncMaxCents = 4800;

} // namespace

GUI_OscItem::GUI_Mod::GUI_Mod(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Mod", false) {
    setName("Mod");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &pwm, .name = "PWM", .field = osc.pulseWidth, .page = 0},
        {.control = &sync,
         .name = "Sync",
         .field = osc.hardSync,
         .maximum = syncMaxCents,
         .page = 0},
    });
    watch(name().path, [this] { updatePwmEnabled(); });
    watch(name().path, [this] { updateSyncEnabled(); });
    refreshControls();
}

void GUI_OscItem::GUI_Mod::refreshControls() {
    OscSection::refreshControls();
    updatePwmEnabled();
    updateSyncEnabled();
}

// The two lists overlap but differ: OSC/PWM_PULSE enables both controls, OSC/POLYGONAL this one
// alone and OSC/BASIC_SAW only sync.
void GUI_OscItem::GUI_Mod::updatePwmEnabled() {
    pwm.setEnabled(
        playsWaveform({"OSC/PWM_PULSE", "OSC/MORPH_TRISAW", "OSC/MORPH_SAWSQR", "OSC/POLYGONAL"}));
}

void GUI_OscItem::GUI_Mod::updateSyncEnabled() {
    sync.setEnabled(playsWaveform(
        {"OSC/BASIC_TRI", "OSC/BASIC_SAW", "OSC/BASIC_SQR", "OSC/PWM_PULSE", "OSC/MORPH_SAWSQR"}));
}
