/*
 * Builds the Cloud section, which edits the cloud record of one oscillator. The constructor
 * describes each control and the field it is bound to in one table, hands that to addControls,
 * then gives three sliders their own text conversion and refreshes the section. No other code here
 * runs after construction: later edits go through the bindings.
 */
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

// As hundredths, 1000 lets the speed run from -10.00 to 10.00.
constexpr int speedRange = 1000; ///< hundredths
constexpr int densityMax = 200;

} // namespace

GUI_OscItem::GUI_Cloud::GUI_Cloud(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Cloud", false) {
    setName("Cloud");
    auto& cloud = cloudRecord();
    // A range or default that an entry leaves out comes from the entry type's own defaults. The
    // card has no field, so it is laid out with the others without standing for a value.
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &autoSpeed,
         .name = "Autospeed",
         .field = cloud.autoSpeed,
         .minimum = -speedRange,
         .maximum = speedRange,
         .page = 0},
        {.control = &sync,
         .name = "Sync",
         .field = Kivo::BoundField::onOff(cloud.tempoSync),
         .maximum = 1,
         .page = 0},
        {.control = &density,
         .name = "Density",
         .field = cloud.density,
         .maximum = densityMax,
         .page = 0},
        {.control = &pitchVariation,
         .name = "Pitchvariation",
         .field = cloud.pitchVariation,
         .page = 0},
        {.control = &octaveChance, .name = "Octvarchance", .field = cloud.octaveChance, .page = 0},
        {.control = &balanceVariation,
         .name = "Balancevariation",
         .field = cloud.balanceVariation,
         .page = 0},
        {.control = &volumeVariation,
         .name = "Volvariation",
         .field = cloud.volumeVariation,
         .page = 0},
        {.control = &positionVariation,
         .name = "Posvariation",
         .field = cloud.positionVariation,
         .page = 0},
        {.control = &reverseChance,
         .name = "Revvarchance",
         .field = cloud.reverseChance,
         .page = 0},
        {.control = &grainLength, .name = "Grainlength", .field = cloud.grainLength, .page = 0},
        {.control = &grainShape, .name = "Grainshape", .field = cloud.grainShape, .page = 0},
    });
    // The two functions are a pair: whatever one writes into the text box, the other has to read
    // back as the same stored number.
    autoSpeed.textFromValueFunction = OscTexts::speedText;
    autoSpeed.valueFromTextFunction = OscTexts::speedFromText;
    // Both chances use the same wording, so they share one pair of converters.
    for (auto* chance : {&octaveChance, &reverseChance}) {
        chance->textFromValueFunction = OscTexts::chanceText;
        chance->valueFromTextFunction = OscTexts::chanceFromText;
    }
    refreshControls();
}
