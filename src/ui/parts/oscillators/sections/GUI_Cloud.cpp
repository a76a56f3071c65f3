#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int speedRange = 1000; ///< hundredths
constexpr int densityMax = 200;

} // namespace

GUI_OscItem::GUI_Cloud::GUI_Cloud(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, ownCard, "Cloud", false) {
    setName("Cloud");
    auto& cloud = cloudRecord();
    using Kivo::OscDest;
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &autoSpeed,
         .name = "Autospeed",
         .field = cloud.autoSpeed,
         .modulation = dest(OscDest::cloudSpeed),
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
         .modulation = dest(OscDest::cloudDensity),
         .maximum = densityMax,
         .page = 0},
        {.control = &pitchVariation,
         .name = "Pitchvariation",
         .field = cloud.pitchVariation,
         .modulation = dest(OscDest::cloudPitchVariation),
         .page = 0},
        {.control = &octaveChance,
         .name = "Octvarchance",
         .field = cloud.octaveChance,
         .modulation = dest(OscDest::cloudOctaveChance),
         .page = 0},
        {.control = &balanceVariation,
         .name = "Balancevariation",
         .field = cloud.balanceVariation,
         .modulation = dest(OscDest::cloudPanVariation),
         .page = 0},
        {.control = &volumeVariation,
         .name = "Volvariation",
         .field = cloud.volumeVariation,
         .modulation = dest(OscDest::cloudVolumeVariation),
         .page = 0},
        {.control = &positionVariation,
         .name = "Posvariation",
         .field = cloud.positionVariation,
         .modulation = dest(OscDest::cloudPositionVariation),
         .page = 0},
        {.control = &reverseChance,
         .name = "Revvarchance",
         .field = cloud.reverseChance,
         .modulation = dest(OscDest::cloudReverseChance),
         .page = 0},
        {.control = &grainLength,
         .name = "Grainlength",
         .field = cloud.grainLength,
         .modulation = dest(OscDest::cloudLength),
         .page = 0},
        {.control = &grainShape,
         .name = "Grainshape",
         .field = cloud.grainShape,
         .modulation = dest(OscDest::cloudShape),
         .page = 0},
    });
    autoSpeed.textFromValueFunction = OscTexts::speedText;
    autoSpeed.valueFromTextFunction = OscTexts::speedFromText;
    for (auto* chance : {&octaveChance, &reverseChance}) {
        chance->textFromValueFunction = OscTexts::chanceText;
        chance->valueFromTextFunction = OscTexts::chanceFromText;
    }
    refreshControls();
}
