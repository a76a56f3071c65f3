/*
 * Builds the Unison section, which binds the header switch, mode, voice count, detune and width to
 * the oscillator's record.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// The field holds a code, not the number of copies; OscTexts translates between the two for the
// text box.
constexpr int maxVoicesCode = 3; ///< five copies
constexpr int detuneRange = 127;

} // namespace

GUI_OscItem::GUI_Unison::GUI_Unison(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Unison", true) {
    setName("Unison");
    auto& osc = record();
    addControls({
        headerSwitch(osc.unisonEnabled),
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &mode, .name = "Mode", .field = osc.unisonMode, .maximum = 1, .page = 0},
        {.control = &voices,
         .name = "Vcs",
         .field = osc.unisonVoices,
         .maximum = maxVoicesCode,
         .page = 0},
        {.control = &detune,
         .name = "Det",
         .field = osc.unisonDetune,
         .minimum = -detuneRange,
         .maximum = detuneRange,
         .page = 0},
        {.control = &width, .name = "Wdth", .field = osc.unisonWidth, .page = 0},
    });
    voices.textFromValueFunction = OscTexts::voicesText;
    voices.valueFromTextFunction = OscTexts::voicesFromText;
    // A JUCE slider does not redo its text when these functions are assigned, so the box would go
    // on showing the bare code.
    voices.updateText();
    refreshControls();
}
