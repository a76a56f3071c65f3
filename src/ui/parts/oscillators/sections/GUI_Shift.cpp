/*
 * Builds the Shift section, which binds a mode and a signed amount to the oscillator's record.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int shiftRange = 10; ///< samples of the key map either way

} // namespace

GUI_OscItem::GUI_Shift::GUI_Shift(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Shift", false) {
    setName("Shift");
    auto& osc = record();
    // The mode is one of three values, 0 to 2. The amount runs from -10 to 10, so its sign gives
    // the direction.
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &variation,
         .name = "Variation",
         .field = osc.shiftMode,
         .maximum = 2,
         .page = 0},
        {.control = &value,
         .name = "Val",
         .field = osc.shiftAmount,
         .minimum = -shiftRange,
         .maximum = shiftRange,
         .page = 0},
    });
    refreshControls();
}
