/*
 * Builds the Grain section, which binds a speed slider and a tempo sync switch to the grain record
 * of one oscillator.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// The slider holds whole hundredths, so 250 stands for a speed of 2.50.
constexpr int speedRange = 1000; ///< hundredths

} // namespace

GUI_OscItem::GUI_Grain::GUI_Grain(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Grain", false) {
    setName("Grain");
    auto& grain = grainRecord();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &autoSpeed,
         .name = "Autospeed",
         .field = grain.autoSpeed,
         .minimum = -speedRange,
         .maximum = speedRange,
         .page = 0},
        {.control = &sync,
         .name = "Sync",
         .field = Kivo::BoundField::onOff(grain.tempoSync),
         .maximum = 1,
         .page = 0},
    });
    // Display and typed input are converted by matching functions; change them together.
    autoSpeed.textFromValueFunction = OscTexts::speedText;
    autoSpeed.valueFromTextFunction = OscTexts::speedFromText;
    refreshControls();
}
