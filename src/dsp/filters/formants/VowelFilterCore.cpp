/*
 * Filters a block through two low-passes and five peaks in series, then mixes the result with the
 * dry sound. `process` runs the smoothers and the fade for each sample, while `updateControls`
 * renews the coefficients and gain only now and then. New vowels are first held in `pendingPath`;
 * `path` and the table change together in `updateControls`, once the fade has reached the bottom.
 */
#include "dsp/filters/formants/VowelFilterCore.h"

#include "dsp/core/RoughMaths.h"

using namespace Kivo;

namespace {

constexpr auto defaultParameters = VFX_VowelFilter::byName({
    {VowelFilterParam::vowel1, 2.0f / 6.0f},
    {VowelFilterParam::vowel2, 3.0f / 6.0f},
    {VowelFilterParam::vowel3, 4.0f / 6.0f},
    {VowelFilterParam::vowel4, 5.0f / 6.0f},
    {VowelFilterParam::vowel5, 1.0f},
    {VowelFilterParam::fader, 0.0f},
    {VowelFilterParam::mix, 1.0f},
    {VowelFilterParam::output, 0.5f},
    {VowelFilterParam::brightness, 0.0f},
});

constexpr float controlSeconds = 0.001f;
constexpr float fadeSeconds = 0.05f;
constexpr float fadedOut = 0.001f;
constexpr float audibleFaderMove = 0.0001f;

// Brightness lets some of the sound past the low-passes, and makes up for the level that adds.
constexpr float brightnessBypass = 0.2f;
constexpr float brightnessDecibels = -3.0f;

constexpr float lowestOutputDecibels = -10.5f;
constexpr float outputRangeDecibels = 12.0f;

} // namespace

VFX_VowelFilter::VFX_VowelFilter(const FormantTable& sharedTable)
    : FX(defaultParameters), table(&sharedTable) {
    loadDefaults();
    setSampleRate(referenceRate);
}

VFX_VowelFilter::VFX_VowelFilter() : VFX_VowelFilter(FormantTable::standard()) {
    // The copy already holds the default path at the reference rate, so nothing need be designed
    // here. `table` must then point to it, because `rebuildTable` writes to the owned table and
    // the sound is read through `table`.
    ownTable = std::make_unique<FormantTable>(*table);
    table = ownTable.get();
}

void VFX_VowelFilter::prepare() {
    if (sampleRate != tableRate)
        rebuildTable();
    for (auto* smoother : {&fader, &mix, &output})
        smoother->setSampleRate(sampleRate);
    sections = {};
    // Zero makes the next sample call `updateControls`, so no sample is played with coefficients
    // from before the change.
    controlCountdown = 0;
}

void VFX_VowelFilter::snapSmoothers() {
    for (auto* smoother : {&fader, &mix, &output})
        smoother->snap();
}

void VFX_VowelFilter::rebuildTable() {
    tableRate = sampleRate;
    if (ownTable)
        ownTable->build(path, sampleRate);
}

void VFX_VowelFilter::parameterChanged(Param name, float value) {
    value = clamp01(value);
    if (const auto slot = size_t(name); slot < VowelPath::numSlots) {
        // The first five parameters double as slot numbers. The factor 6.9 leaves room for
        // rounding: 2/6 gives 2.3, so vowel 2, and 1 gives 6.9, so vowel 6, the last in the table.
        pendingPath.vowels[slot] = int(value * (numVowels - 0.1f));
        // Once begun, a fade out runs to its end even if the old vowel is chosen again. Further
        // changes on the way gather in `pendingPath` and come in together.
        fadingOut = fadingOut || pendingPath != path;
    } else if (name == Param::fader) {
        fader.target = value;
    } else if (name == Param::mix) {
        mix.target = value;
    } else if (name == Param::output) {
        output.target = roughDecibelsToGain(lowestOutputDecibels + outputRangeDecibels * value);
    }
}

void VFX_VowelFilter::updateControls(float position) {
    // The swap comes before the coefficients are read below, so they already belong to the new
    // vowels.
    if (fadingOut && fade <= fadedOut) {
        fadingOut = false;
        path = pendingPath;
        rebuildTable();
    }
    controlCountdown = int(controlSeconds * sampleRate);
    lastPosition = position;

    const float brightness = clamp01(param(Param::brightness));
    coefficients = table->at(position);
    vowelGain =
        roughDecibelsToGain(path.levelDecibelsAt(position) + brightnessDecibels * brightness);
    lowPassAmount = 1.0f - brightnessBypass * brightness;
}

void VFX_VowelFilter::process(StereoBlock block) {
    const float fadeStep = invSampleRate / fadeSeconds;
    auto state = sections;

    for (int i = 0; i < block.size(); ++i) {
        const float position = fader.next();
        fade = clamp01(fadingOut ? fade - fadeStep : fade + fadeStep);
        if (controlCountdown-- == 0 || std::abs(position - lastPosition) > audibleFaderMove)
            updateControls(position);

        const Stereo x = block.frame(i);
        Stereo y = x;
        for (size_t k = 0; k < state.lowPasses.size(); ++k)
            y = interpolateLinear(y, state.lowPasses[k].process(y, coefficients.lowPasses[k]),
                                  lowPassAmount);
        for (size_t k = 0; k < state.formants.size(); ++k)
            y = state.formants[k].process(y, coefficients.formants[k]);

        const float wet = mix.next();
        // Only the filtered part fades; the dry part plays on through a change of vowel. At a mix
        // of 0.5 the dry share is 0.75 and the wet share 0.5.
        block.setFrame(i, output.next() * vowelGain * ((1.0f - wet * wet) * x + wet * fade * y));
    }
    sections = state;
}
