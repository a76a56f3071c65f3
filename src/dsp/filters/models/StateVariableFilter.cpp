/*
 * Filters each voice with one-poles or with one or two Chamberlin stages, at one step per sample.
 * The settings captured by `tick` become a tuning and a damping for each block, and the mode's
 * routine moves a fraction of the way towards them every sample, so a glide carries on across
 * blocks. Saturating and plain routines are compiled separately. A voice whose state grows too
 * large is cleared and its block silenced.
 */
#include "dsp/filters/models/StateVariableFilter.h"

#include <utility>

namespace Kivo {
namespace {

using enum FilterResponse;
using Stage = CFilter_StateVariable::Stage;
using Voice = CFilter_StateVariable::Voice;
using Coefficients = CFilter_StateVariable::Coefficients;

// Modes count slopes within responses: 7 gives 7 / 3 = 2, the band-pass, and 7 % 3 = 1, `db12`.
enum Slope { db6, db12, db24, numSlopes };
constexpr int numModes = 4 * numSlopes;

constexpr float restingDamping = 1.05f;
// Keeps the tuning above zero when the cutoff is at 0.
constexpr float smallestTuning = 1e-12f;
constexpr float coefficientGlide = 0.01f; ///< per sample at the reference rate
constexpr float audibleSaturation = 0.01f;

/// What a block heads for.
struct Target {
    Coefficients coefficients;
    float glide;
    float saturation;
};

/// The integrators' tuning for one sample, with or without saturation.
template <bool saturating>
struct Rate {
    float tuning, saturation;

    Stereo at(Stereo level) const {
        if constexpr (saturating)
            return tuning * saturatingGain(level, saturation);
        else
            return tuning;
    }
};

template <FilterResponse response, bool saturating>
Stereo onePoles(Stage& stage, Stereo x, Rate<saturating> rate) {
    const Stereo rise = x - stage.low;
    stage.low += rate.at(rise) * rise;
    if constexpr (response == lowPass)
        return stage.low;
    if constexpr (response == highPass)
        return x - stage.low;

    // A second low-pass smooths what the first one left over.
    const Stereo rest = response == notch && !saturating ? x - stage.low : rise;
    const Stereo secondRise = rest - stage.high;
    stage.high += rate.at(secondRise) * secondRise;
    // Two equal one-poles pass about half the level at their corner, which the band-pass doubles;
    // the notch subtracts the band as it is.
    return response == bandPass ? 2.0f * stage.high : x - stage.high;
}

/// Finishes a stage whose band integrator has just moved.
template <FilterResponse response>
Stereo finishStage(Stage& stage, Stereo x, Stereo lowRate, float damping) {
    // The band's sign is inverted, so it is subtracted here and its damping is added below. A
    // band-pass of two stages comes out upright again.
    stage.low -= lowRate * stage.band;
    const Stereo withoutBand = damping * stage.band + x;
    // Kept in the stage because the next sample's band step starts from it.
    stage.high = withoutBand - stage.low;
    return response == lowPass    ? stage.low
           : response == highPass ? stage.high
           : response == bandPass ? stage.band
                                  : withoutBand;
}

template <FilterResponse response, Slope slope, bool saturating>
void run(StereoBlock block, Voice& voice, const Target target) {
    // Resonance acts on the first stage alone; the second has a fixed damping.
    constexpr float secondDamping = response == lowPass ? restingDamping : 1.0f;
    auto first = voice.first, second = voice.second;
    auto [tuning, damping] = voice.smoothed;

    for (int i = 0; i < block.size(); ++i) {
        const Rate<saturating> rate{tuning, target.saturation};
        Stereo x = block.frame(i);
        if constexpr (slope == db6) {
            x = onePoles<response>(first, x, rate);
        } else {
            first.band -= tuning * first.high;
            // Here saturation bends only the low integrators, and a second stage reuses the rate
            // found from the first one's band.
            const Stereo lowRate = rate.at(first.band);
            x = finishStage<response>(first, x, lowRate, damping);
            if constexpr (slope == db24) {
                second.band -= tuning * second.high;
                x = finishStage<response>(second, x, lowRate, secondDamping);
            }
            damping += (target.coefficients.damping - damping) * target.glide;
        }
        // At the reference rate a glide of 0.01 leaves about 37 % of the gap after 100 samples.
        tuning += (target.coefficients.tuning - tuning) * target.glide;
        block.setFrame(i, x);
    }

    voice.first = first;
    voice.second = second;
    voice.smoothed = {tuning, damping};
}

template <bool saturating>
constexpr auto routines = []<int... mode>(std::integer_sequence<int, mode...>) {
    return std::array{
        &run<FilterResponse(mode / numSlopes), Slope(mode % numSlopes), saturating>...};
}(std::make_integer_sequence<int, numModes>());

bool hasRunAway(const Stage& stage) {
    return hasRunAway(stage.low) || hasRunAway(stage.high) || hasRunAway(stage.band);
}

} // namespace

void CFilter_StateVariable::process(StereoBlock block, int voiceIndex) {
    auto& voice = voices[size_t(voiceIndex)];
    const auto [cutoff, resonance, saturation] = voice.settings;
    const float tuning = std::min(1.0f, cutoff * cutoff * rateScale) + smallestTuning;
    // Stays above zero: full resonance leaves 1.05 - 1.0 = 0.05 at the highest cutoff and 0.25 at
    // the lowest.
    const float damping = restingDamping - resonance * (0.8f + 0.2f * cutoff);

    if (!std::exchange(voice.primed, true))
        voice.smoothed = {tuning, damping};
    if (mode < 0 || mode >= numModes)
        return;

    // Up to the threshold the plain routines run, which leave the saturation out altogether.
    const auto& byMode = saturation > audibleSaturation ? routines<true> : routines<false>;
    byMode[size_t(mode)](block, voice,
                         {.coefficients = {tuning, damping},
                          .glide = coefficientGlide * rateScale,
                          .saturation = saturationAtTuning(saturation, tuning)});

    if (hasRunAway(voice.first) || hasRunAway(voice.second)) {
        voice.first = voice.second = {};
        block.clear();
    }
}

} // namespace Kivo
