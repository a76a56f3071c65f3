#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int shiftRange = 10; ///< samples of the key map either way

} // namespace

GUI_OscItem::GUI_Shift::GUI_Shift(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Shift", false) {
    setName("Shift");
    auto& osc = record();
    addControls({
        {.control = &card, .name = "*card", .maximum = 1, .page = 0},
        {.control = &variation,
         .name = "Variation",
         .maximum = 2,
         .field = osc.shiftMode,
         .page = 0},
        {.control = &value,
         .name = "Val",
         .minimum = -shiftRange,
         .maximum = shiftRange,
         .field = osc.shiftAmount,
         .page = 0},
    });
    refreshControls();
}
