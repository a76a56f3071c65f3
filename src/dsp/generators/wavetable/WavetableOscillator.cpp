/*
 * Renders one oscillator as a run of cycles. Setting the note fixes the phase step, and the block
 * is then cut wherever the phase wraps, because the position and the sync overlay are latched anew
 * at each cycle start. Within a piece the phases are written first, warped if the copy is not
 * steady, and then used to read the table. The last phase and position carry over to the next
 * piece, so the order of these steps matters.
 */
#include "dsp/generators/wavetable/WavetableOscillator.h"

#include "dsp/core/Lanes.h"
#include "dsp/core/Maths.h"
#include "dsp/core/StereoBlock.h"

#include <cstdint>
#include <utility>
#include <xmmintrin.h>

namespace Kivo {
namespace {

// How long the table position takes to follow its control.
constexpr float steadyGlideSeconds = 0.001f;
constexpr float warpedGlideSeconds = 0.004f;

/// The band for a phase step, a semitone on the safe side.
class StepToBand {
public:
    static const StepToBand& get() {
        // Built by the first call, which `prepare` makes ahead of rendering.
        static const StepToBand shared;
        return shared;
    }

    /// The shorter way round counts, so at most half a cycle.
    const WavetableBand& between(float from, float to) const {
        // From 0.98 to 0.01 the plain distance is 0.97, but the way across the wrap is 0.03, which
        // gives entry 1966. Half a cycle gives 32768, the last entry.
        const float distance = std::abs(to - from);
        return wavetableBands[notes[size_t(std::min(distance, 1.0f - distance) * stepsPerCycle)]];
    }

private:
    static constexpr int stepsPerCycle = 1 << 16;

    StepToBand() {
        constexpr auto stepInConcertPitches = float(referenceRate / stepsPerCycle / concertPitchHz);
        // Step 0 has no logarithm, so its entry stays at note 0, which has a band of the longest
        // length. Doubling a step raises the note by 12.
        for (size_t step = 1; step < notes.size(); ++step) {
            const float octaves = std::log2(float(step) * stepInConcertPitches);
            notes[step] =
                uint8_t(limit(concertPitchNote + 1.0f + 12.0f * octaves, 0, highestWavetableNote));
        }
    }

    std::array<uint8_t, stepsPerCycle / 2 + 1> notes{};
};

/// Four at a time, so the lists below are filled up to a multiple of four.
int paddedCount(std::span<const float> samples) {
    // Five samples give 8. The work arrays hold `maxSubBlock` entries, so that constant has to be
    // a multiple of the lane count.
    return int((samples.size() + numLanes - 1) / numLanes * numLanes);
}

/// Niemitalo's third-order interpolator that is optimal for four-times oversampled signals.
/// `z` runs from -0.5 at `b` to 0.5 at `c`.
Lanes interpolateOptimal(Lanes a, Lanes b, Lanes c, Lanes d, Lanes z) {
    // Reversing the four points and negating z must give the same value, so the sums feed the even
    // powers of z and the differences the odd ones.
    const Lanes even1 = b + c, odd1 = c - b, even2 = a + d, odd2 = d - a;
    const Lanes c0 = 0.45868972f * even1 + 0.04131402f * even2;
    const Lanes c1 = 0.48068026f * odd1 + 0.17577925f * odd2;
    const Lanes c2 = -0.246185f * even1 + 0.24614027f * even2;
    const Lanes c3 = -0.36030924f * odd1 + 0.10174986f * odd2;
    return ((c3 * z + c2) * z + c1) * z + c0;
}

/// Reads the table at the given phases: `bandAt(i)` is the band of sample i, `positionAt(i)` its
/// position in frames. Neighbouring frames are blended before the interpolation, which halves it.
template <typename BandAt, typename PositionAt>
void readTable(std::span<float> output, const WavetablePreset& table, const float* phases,
               BandAt bandAt, PositionAt positionAt) {
    const int count = paddedCount(output);
    // The last frame is reached as the second of a pair: with four frames, position 3 reads frames
    // 2 and 3 at a blend of 1. This keeps the read of the second frame inside the table.
    const auto lastPair = float(std::max(0, table.getNumFrames() - 2));
    int offsets[maxSubBlock];
    float fractions[maxSubBlock], blends[maxSubBlock], values[maxSubBlock];

    for (int i = 0; i < count; ++i) {
        const WavetableBand band = bandAt(i);
        const float place = phases[i] * float(band.length);
        const int frame = int(std::min(positionAt(i), lastPair));
        // The band's offset points at its leading guard, so the four values start one before the
        // sample. With a length of 2048, phase 0.25 loads samples 511 to 514. A phase of 1 would
        // read past the guards, hence the range below 1.
        offsets[i] = frame * WavetablePreset::frameStride + band.offset + int(place);
        fractions[i] = place - float(int(place)) - 0.5f;
        blends[i] = positionAt(i) - float(frame);
    }

    const auto interpolateAll = [&](auto pointsAt) {
        for (int i = 0; i < count; i += int(numLanes)) {
            // Each load holds the four neighbours of one output sample; the transpose regroups
            // them so that each register holds the same neighbour for four samples.
            Lanes a = pointsAt(i), b = pointsAt(i + 1), c = pointsAt(i + 2), d = pointsAt(i + 3);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            storeLanes(values + i, interpolateOptimal(a, b, c, d, loadLanes(fractions + i)));
        }
    };
    const float* first = table.getSamples();
    if (table.getNumFrames() == 1) {
        interpolateAll([&](int i) { return loadLanes(first + offsets[i]); });
    } else {
        const float* second = first + WavetablePreset::frameStride;
        interpolateAll([&](int i) {
            return interpolateLinear(loadLanes(first + offsets[i]), loadLanes(second + offsets[i]),
                                     blends[i]);
        });
    }
    // The padding lanes were computed too, but only the requested samples leave.
    std::copy_n(values, output.size(), output.begin());
}

/// Writes the phases for `output` and returns the one after them.
int runPhase(float* phases, std::span<const float> output, int phase, int step) {
    // Integer phases add up without rounding drift, and the mask does the wrapping: 8388600 plus a
    // step of 10 becomes 2.
    for (int i = 0, count = paddedCount(output); i < count; ++i)
        phases[i] = FixedPhase::toCycles(phase + i * step);
    return (phase + int(output.size()) * step) & FixedPhase::mask;
}

} // namespace

void WavetableOscillator::prepare() {
    StepToBand::get();
}

void WavetableOscillator::start(double startPhase) {
    *this = {};
    // Clearing everything also clears `started`, so the next `setNote` latches the position and
    // overlay. The start phase must already be wrapped.
    phase = int(startPhase * FixedPhase::one);
}

void WavetableOscillator::setNote(const Shared& shared, float newNote, float increment) {
    note = int(newNote);
    // At least 1, because `render` divides by the step, and less than a whole cycle per sample.
    step = std::clamp(int(increment * FixedPhase::one), 1, FixedPhase::mask);
    if (!std::exchange(started, true))
        beginCycle(shared);
}

void WavetableOscillator::beginCycle(const Shared& shared) {
    constexpr float semitonesPerGainStep = 6.0f; // the overlay fades out over its last octave

    // The position lands on its target here, which ends any glide still under way.
    position = shared.position;
    const int syncNote = std::min(note + int(shared.syncSemitones), highestWavetableNote);
    // The phase is not listed, so it returns to 0 and the overlay restarts with the cycle. The
    // gain is 2 up to sync note 124, 1 at 130 and 0 at 136.
    overlay = {.ratio = shared.syncRatio,
               .gain =
                   std::min(float(highestWavetableNote - syncNote) / semitonesPerGainStep, 2.0f),
               .position = position,
               .note = syncNote};
}

void WavetableOscillator::render(std::span<float> output, const Shared& shared, bool steady) {
    while (!output.empty()) {
        // Counts the samples before the wrap: from phase 8388600 with step 3 they are 8388600,
        // 8388603 and 8388606, so 3.
        const auto leftInCycle = size_t((FixedPhase::mask - phase) / step + 1);
        const size_t count = std::min(leftInCycle, output.size());
        renderWithinCycle(output.first(count), shared, steady);
        if (count == leftInCycle)
            beginCycle(shared);
        output = output.subspan(count);
    }
}

void WavetableOscillator::renderWithinCycle(std::span<float> output, const Shared& shared,
                                            bool steady) {
    float history[1 + maxSubBlock];
    float* phases = history + 1;
    // The extra slot in front lets the first sample measure its phase move against the end of the
    // previous piece.
    phases[-1] = lastPhase;
    phase = runPhase(phases, output, phase, step);

    const float glideSamples =
        (steady ? steadyGlideSeconds : warpedGlideSeconds) * shared.sampleRate;
    // The ramp starts afresh with each piece from wherever the last one ended. If the glide takes
    // 48 samples, a piece of 16 covers a third of the remaining distance.
    const auto positionAt = [from = position, distance = shared.position - position,
                             pace = 1.0f / glideSamples](int i) {
        return from + distance * std::min(float(i) * pace, 1.0f);
    };

    if (steady) {
        const auto bandAt = [band = wavetableBands[size_t(note)]](int) { return band; };
        readTable(output, shared.table, phases, bandAt, positionAt);
    } else {
        // The span leaves out the slot in front, which was warped in the previous piece. The
        // padding is warped too, since it is read as well.
        shared.warp.apply({phases, size_t(paddedCount(output))});
        const auto bandAt = [&bands = StepToBand::get(), phases](int i) {
            return bands.between(phases[i - 1], phases[i]);
        };
        readTable(output, shared.table, phases, bandAt, positionAt);
        // Fading comes before the overlay is added, so the overlay keeps its level at the cut.
        shared.warp.fadeCut(output, {phases, output.size()});
        if (overlay.ratio != 1.0f)
            addSyncOverlay(output, phases, shared.table);
    }

    position = positionAt(int(output.size()));
    lastPhase = phases[output.size() - 1];
}

/// A faster copy of the waveform that restarts with every cycle, under a window that hides the
/// restart.
void WavetableOscillator::addSyncOverlay(std::span<float> output, const float* phases,
                                         const WavetablePreset& table) {
    constexpr float mainShare = 0.75f;

    float syncPhases[maxSubBlock], values[maxSubBlock];
    const int syncStep = int(overlay.ratio * float(step)) & FixedPhase::mask;
    overlay.phase = runPhase(syncPhases, output, overlay.phase, syncStep);
    readTable(
        {values, output.size()}, table, syncPhases,
        [band = wavetableBands[size_t(overlay.note)]](int) { return band; },
        [held = overlay.position](int) { return held; });

    const float gain = overlay.gain;
    // The window is 0 at the start of the cycle and peaks at 0.25 halfway, so a gain of 2 adds at
    // most half of the overlay. It follows the warped phase.
    for (size_t i = 0; i < output.size(); ++i)
        output[i] = output[i] * mainShare + values[i] * gain * phases[i] * (1.0f - phases[i]);
}

} // namespace Kivo
