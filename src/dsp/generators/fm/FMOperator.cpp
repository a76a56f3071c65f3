/*
 * Renders an operator by reusing one buffer: `render` has `runEnvelope` write the envelope into
 * the output, multiplies it by the waveform at the phases from `runPhase`, and scales the result.
 * A carrier's result is audio and a modulator's is a deviation in Hz. `noteOn` clears the state,
 * and the first `render` after it sets the starting phase. Blocks must hold from 1 to `maxBlock`
 * samples, and a deviation that is not empty must be as long as the output.
 */
#include "dsp/generators/fm/FMOperator.h"

#include "dsp/core/Random.h"
#include "dsp/generators/Generator.h"

#include <utility>

namespace Kivo {
namespace {

constexpr float highestRatio = 32.0f;
constexpr float highestOffsetHz = 1000.0f;
constexpr float highestFeedbackCycles = 0.9f;
constexpr float highestModulationIndex = 10.0f;
constexpr float longestStageSeconds = FMOperatorPreset::longestStageSeconds;

// Stage n runs from `points[n]` to `points[n + 1]` in `runEnvelope`, so these also serve as
// indices there.
constexpr int sustainStage = 2;
constexpr int endStage = 3;

/// Levels, feedback and times all follow the cube of their knob.
float cubedKnob(int8_t knob, float modulation) {
    // Half of the range gives 0.125, which leaves fine control near zero.
    const float x = clamp01(normalised(knob) + modulation);
    return x * x * x;
}

/// Any number of cycles as a step of the 64-bit phase.
uint64_t toPhase(double cycles) {
    // A quarter cycle becomes 2^61, which the shift turns into 2^62, a quarter of the 64-bit
    // range. Scaling by 2^63 first keeps the number within a signed integer.
    return uint64_t(int64_t(wrapCycles(cycles) * 0x1p63)) << 1;
}

/// The same, coarser and much cheaper, for the top 32 bits. Whole cycles simply overflow.
uint32_t toCoarsePhase(float cycles) {
    // The limit keeps the product at 2^62 or less, within a 64-bit integer. 1.25 cycles then lose
    // their whole cycle in the cast and leave 2^30, a quarter.
    constexpr float mostCycles = 0x1p30f;
    return uint32_t(int64_t(limit(cycles, -mostCycles, mostCycles) * 0x1p32f));
}

/// The half-cycle that is taken away makes this -sin.
float sineAt(uint32_t phase) {
    constexpr uint32_t halfCycle = 1u << 31;
    return polySin(float(int32_t(phase - halfCycle)) * (twoPi * 0x1p-32f));
}

} // namespace

void FMOperator::noteOn(const FMOperatorPreset& preset) {
    *this = {};
    sustainBase = normalised(preset.sustainLevel);
}

void FMOperator::noteOff() {
    // A second note-off must not start the release again.
    if (std::exchange(released, true))
        return;
    // The release builds on the last level written, so a note let go in mid-attack does not first
    // jump to the preset's sustain level.
    sustainBase = envelope;
    envelopePosition = sustainStage;
}

bool FMOperator::render(std::span<float> output, std::span<const float> deviation,
                        const Setup& setup, bool isCarrier) {
    const auto& [preset, harmonics, modulation, noteHz, samplePeriod] = setup;
    // The phase waits for the first block because its modulation is not known in `noteOn`.
    if (!std::exchange(started, true))
        phase = toPhase(clamp01(normalised(preset.phase) + modulation.phase));

    // `freqRatio` is in hundredths, so 100 is a ratio of 1, and a modulation of 0.5 adds 16 to it.
    const double ratio = std::clamp(preset.freqRatio * 0.01 + highestRatio * modulation.ratio, 0.0,
                                    double(highestRatio));
    const float offsetHz = preset.freqOffset * 0.1f + highestOffsetHz * modulation.offset;
    const double hz = ratio * noteHz + limit(offsetHz, 0.0f, highestOffsetHz);

    // A silent operator keeps its phase and envelope going, in case it is turned up.
    uint32_t phases[maxBlock];
    runPhase({phases, output.size()}, deviation, hz, samplePeriod);
    runEnvelope(output, setup);
    const float level = preset.enabled ? cubedKnob(preset.level, modulation.level) : 0.0f;
    if (level == 0.0f)
        return false;

    const float feedback =
        deviation.empty() ? highestFeedbackCycles * cubedKnob(preset.feedback, modulation.feedback)
                          : 0.0f;
    if (preset.waveform == FMWaveform::sine) {
        applyWaveform(output, phases, feedback, [](uint32_t at) { return sineAt(at); });
    } else if (preset.waveform == FMWaveform::noise) {
        SharedRandom random;
        applyWaveform(output, phases, 0.0f, [&](uint32_t) { return random.nextBipolar(); });
    } else {
        applyWaveform(output, phases, feedback,
                      [&](uint32_t at) { return harmonics.valueAt(uint16_t(at >> 16)); });
    }

    // A modulator's swing grows with its own frequency, so the timbre is the same on every key.
    const float scale = isCarrier ? level : highestModulationIndex * level;
    // At full level a modulator at 200 Hz swings its target by up to 2000 Hz. One that is itself
    // modulated scales with its momentary frequency, `hz` plus deviation, so its index holds while
    // that frequency moves.
    if (isCarrier || deviation.empty()) {
        const float gain = isCarrier ? scale : scale * float(hz);
        for (float& x : output)
            x *= gain;
    } else {
        for (size_t i = 0; i < output.size(); ++i)
            output[i] *= scale * (float(hz) + deviation[i]);
    }
    return true;
}

void FMOperator::runPhase(std::span<uint32_t> phases, std::span<const float> deviation, double hz,
                          double samplePeriod) {
    // The steady part is exact from block to block, so that whole ratios stay locked for ever.
    const uint64_t step = toPhase(hz * samplePeriod);
    // The samples use only the top 32 bits, which drops a little of each step. The full 64-bit
    // phase moves on by exact steps, so that loss ends with the block.
    const auto coarseStep = uint32_t(step >> 32);
    auto coarse = uint32_t(phase >> 32);
    for (uint32_t& each : phases)
        each = coarse += coarseStep;
    phase += step * phases.size();

    // The running sum of the deviations, added on top of the steady phase. Negative ones wrap
    // round as unsigned numbers, and the total joins `phase` so that the next block goes on from
    // there.
    uint32_t detour = 0;
    for (size_t i = 0; i < deviation.size(); ++i)
        phases[i] += detour += toCoarsePhase(deviation[i] * float(samplePeriod));
    phase += uint64_t(detour) << 32;
}

void FMOperator::runEnvelope(std::span<float> levels, const Setup& setup) {
    const auto& [preset, harmonics, modulation, noteHz, samplePeriod] = setup;
    const std::array points{normalised(preset.initialLevel), normalised(preset.peakLevel),
                            preset.enabled ? clamp01(sustainBase + modulation.sustain) : 0.0f,
                            normalised(preset.endLevel)};
    const std::array times{cubedKnob(preset.attack, modulation.attack),
                           cubedKnob(preset.decay, modulation.decay),
                           cubedKnob(preset.release, modulation.release)};
    const int restingStage = released ? endStage : sustainStage;

    auto rest = levels;
    while (!rest.empty() && envelopePosition < restingStage) {
        const auto stage = size_t(envelopePosition);
        const double done = envelopePosition - double(stage);
        // At least one sample, so that a time of 0 does not divide by zero.
        const double samples = std::max(1.0, longestStageSeconds * times[stage] / samplePeriod);
        // What is left of the stage: at 0.75 of 100 samples, 25 remain. The minimum of 1 keeps the
        // loop moving when rounding leaves almost nothing.
        const int count = std::clamp(int(std::ceil((1.0 - done) * samples)), 1, int(rest.size()));

        const float start = interpolateLinear(points[stage], points[stage + 1], float(done));
        const float slope = (points[stage + 1] - points[stage]) / float(samples);
        for (int i = 0; i < count; ++i)
            rest[size_t(i)] = start + slope * float(i);

        // Rounding up can overshoot the stage a little; the limit stops a held note from slipping
        // into its release.
        envelopePosition = std::min(envelopePosition + count / samples, double(restingStage));
        rest = rest.subspan(size_t(count));
    }
    std::ranges::fill(rest, points[size_t(restingStage)]);
    envelope = levels.back();
}

/// Multiplies the envelope in `levels` by the waveform.
template <typename Waveform>
void FMOperator::applyWaveform(std::span<float> levels, const uint32_t* phases, float feedback,
                               Waveform waveform) {
    if (feedback == 0.0f) {
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] *= waveform(phases[i]);
    } else {
        // The last output shifts the phase: 0.5 at a feedback of 0.9 moves it by 0.45 of a cycle.
        // That output includes the envelope, so feedback fades with the note, but not the level
        // applied later in `render`.
        const float shiftPerUnit = feedback * 0x1p32f;
        float previous = lastOutput;
        for (size_t i = 0; i < levels.size(); ++i)
            previous = levels[i] *=
                waveform(phases[i] + uint32_t(int64_t(previous * shiftPerUnit)));
    }
    // Kept without feedback too, so that feedback turned up in mid-note starts from the true last
    // sample.
    lastOutput = levels.back();
}

} // namespace Kivo
