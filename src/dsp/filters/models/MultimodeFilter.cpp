/*
 * Runs each voice through one, two or four state-variable stages in series, stepping each stage
 * several times per sample. `process` designs target coefficients once per block and picks the
 * routine compiled for the mode, which ramps in a straight line to reach the target at the end of
 * the block. If a state grows too large, the voice's stages are cleared and the block falls
 * silent.
 */
#include "dsp/filters/models/MultimodeFilter.h"

#include <functional>
#include <utility>

namespace Kivo {
namespace {

using enum FilterResponse;
using Stage = CFilter_Multimode::Stage;
using Voice = CFilter_Multimode::Voice;
using Coefficients = CFilter_Multimode::Coefficients;

constexpr int numSlopes = 3;
constexpr int numModes = 4 * numSlopes;
constexpr float fullDamping = 3.0f;

// The index counts slopes within responses: 7 gives 7 / 3 = 2, the band-pass, and 1 << 1 = 2
// stages.
struct Mode {
    constexpr explicit Mode(int index)
        : response(FilterResponse(index / numSlopes)), numStages(1 << index % numSlopes) {}

    /// How many times a stage is stepped for each sample.
    constexpr int numSteps() const {
        return (response == lowPass || response == notch) && numStages <= 2 ? 2 : 4;
    }

    /// The later stages take only part of the resonance, or their peaks would pile up.
    constexpr float laterResonanceShare() const { return response == notch ? 1.0f : 0.65f; }

    FilterResponse response;
    int numStages;
};

struct StageOutput {
    Stereo chosen, notch;
};

/// `shapeBand` and `lowRate` are where the first stage and the later ones differ.
template <int modeIndex>
StageOutput stepStage(Stage& stage, Stereo x, float rate, float damping, auto shapeBand,
                      auto lowRate) {
    constexpr Mode mode(modeIndex);
    Stereo withoutBand, high;
    for (int step = 0; step < mode.numSteps(); ++step) {
        withoutBand = x - damping * stage.band;
        high = withoutBand - stage.low;
        stage.band = shapeBand(stage.band + rate * high);
        stage.low += lowRate(stage.band) * stage.band;
    }
    // The order of this array has to match `FilterResponse`.
    return {std::array{stage.low, high, stage.band, withoutBand}[size_t(mode.response)],
            withoutBand};
}

template <int modeIndex>
void run(StereoBlock block, Voice& voice, const Coefficients target) {
    constexpr Mode mode(modeIndex);
    constexpr float share = mode.laterResonanceShare();

    auto stages = voice.stages;
    auto now = voice.coefficients;
    const float perFrame = 1.0f / float(block.size());
    const Coefficients ramp{(target.tuning - now.tuning) * perFrame,
                            (target.damping - now.damping) * perFrame,
                            (target.dampingLimit - now.dampingLimit) * perFrame,
                            (target.saturation - now.saturation) * perFrame};

    for (int i = 0; i < block.size(); ++i) {
        // Fewer steps have to be longer: a tuning of 0.1 is stepped twice by 0.2 or four times by
        // 0.1.
        const float rate = now.tuning * (4.0f / mode.numSteps());
        const auto rateAt = [&](Stereo level) {
            return rate * saturatingGain(level, now.saturation);
        };

        auto output = stepStage<modeIndex>(
            stages[0], block.frame(i), rate, fullDamping * std::min(now.damping, now.dampingLimit),
            [](Stereo band) { return limit(band, -1.0f, 1.0f); }, rateAt);

        // At full resonance a share of 0.65 still leaves 3 * 0.35 = 1.05 of damping, unless the
        // limit is lower.
        const float laterDamping =
            fullDamping * std::min(now.damping * share + (1.0f - share), now.dampingLimit);
        // A later stage holds one rate for all its steps, taken from the notch output of the stage
        // before it, and does not clamp its band.
        for (size_t later = 1; later < mode.numStages; ++later)
            output = stepStage<modeIndex>(stages[later], output.chosen, rate, laterDamping,
                                          std::identity(),
                                          [held = rateAt(output.notch)](Stereo) { return held; });
        block.setFrame(i, output.chosen);

        now.tuning += ramp.tuning;
        now.damping += ramp.damping;
        now.dampingLimit += ramp.dampingLimit;
        now.saturation += ramp.saturation;
    }
    voice.stages = stages;
}

// One routine per mode, in the order that `Mode` decodes, so that `process` can index the table
// with the mode itself.
constexpr auto routines = []<int... mode>(std::integer_sequence<int, mode...>) {
    return std::array{&run<mode>...};
}(std::make_integer_sequence<int, numModes>());

Coefficients design(FilterSettings settings, Mode mode, float tuningHz, float sampleRate) {
    // A sample takes four steps' worth of this tuning, so the corner lies at about four times `hz`.
    const float hz = std::min(sampleRate / 9.0f, 0.5f * keyRangeToHz(settings.cutoff, tuningHz));
    // At the ceiling of a ninth of the sample rate this is about 0.70, where the damping limit is
    // about 0.09 for two steps and 0.55 for four. It therefore stays above zero.
    const float tuning = twoPi * hz / sampleRate;
    return {.tuning = tuning,
            .damping = 1.0f - fastPowf(settings.resonance, 1.0f / 6.0f),
            .dampingLimit = 1.0f + 2.0f / float(mode.numSteps()) * tuning * (tuning - 2.0f),
            .saturation = saturationAtTuning(settings.drive, tuning)};
}

} // namespace

void CFilter_Multimode::process(StereoBlock block, int voiceIndex) {
    if (mode < 0 || mode >= numModes)
        return;

    auto& voice = voices[size_t(voiceIndex)];
    const auto target = design(settingsOf(voiceIndex), Mode(mode), float(frequency), sampleRate);
    if (!std::exchange(voice.primed, true))
        voice.coefficients = target;
    // The ramp divides by the block size, so an empty block must not reach the routine.
    if (block.size() > 0)
        routines[size_t(mode)](block, voice, target);
    // Storing the target itself keeps the rounding errors of the ramp from adding up over blocks.
    voice.coefficients = target;

    if (std::ranges::any_of(voice.stages, [](const Stage& stage) {
            return hasRunAway(stage.low) || hasRunAway(stage.band);
        })) {
        voice.stages = {};
        block.clear();
    }
}

} // namespace Kivo
