/*
 * Builds the Retro section, which binds bit depth, rate and two switches to the retro record of
 * one oscillator. The record is separate from the main one that other sections edit through
 * record().
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// The bit depth has a lower end of its own, 4, while the rate is given only an upper end.
constexpr int fewestBits = 4, mostBits = 16, highestRate = 9;

} // namespace

GUI_OscItem::GUI_Retro::GUI_Retro(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Retro", false) {
    setName("Retro");
    auto& retro = retroRecord();
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &bits,
         .name = "Bits",
         .field = retro.bits,
         .minimum = fewestBits,
         .maximum = mostBits,
         .page = 0},
        {.control = &rate, .name = "Rate", .field = retro.rate, .maximum = highestRate, .page = 0},
        {.control = &single,
         .name = "Single",
         .field = Kivo::BoundField::onOff(retro.singleSample),
         .maximum = 1,
         .page = 0},
        {.control = &mono,
         .name = "Mono",
         .field = Kivo::BoundField::onOff(retro.mono),
         .maximum = 1,
         .page = 0},
    });
    refreshControls();
}
