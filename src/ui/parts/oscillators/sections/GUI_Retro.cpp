#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int fewestBits = 4, mostBits = 16, highestRate = 9;

} // namespace

GUI_OscItem::GUI_Retro::GUI_Retro(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Retro", false) {
    setName("Retro");
    auto& retro = retroRecord();
    using Kivo::OscDest;
    addControls({
        {.control = &card, .name = "*card", .maximum = 1, .page = 0},
        {.control = &bits,
         .name = "Bits",
         .minimum = fewestBits,
         .maximum = mostBits,
         .field = retro.bits,
         .modulation = dest(OscDest::retroBits),
         .page = 0},
        {.control = &rate,
         .name = "Rate",
         .maximum = highestRate,
         .field = retro.rate,
         .modulation = dest(OscDest::retroRate),
         .page = 0},
        {.control = &single,
         .name = "Single",
         .maximum = 1,
         .field = Kivo::BoundField::onOff(retro.singleSample),
         .page = 0},
        {.control = &mono,
         .name = "Mono",
         .maximum = 1,
         .field = Kivo::BoundField::onOff(retro.mono),
         .page = 0},
    });
    refreshControls();
}
