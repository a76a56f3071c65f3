/*
 * Gathers samples into hops, and on each full hop windows the latest frame, splits it into
 * partials, moves these to other bins and adds the rebuilt frame to the output. Phases are counted
 * in cycles, so that wrapping one is a mere rounding. The phases last analysed and last
 * synthesised carry over from frame to frame, and `clear` resets them along with the audio.
 */
#include "dsp/effects/reverb/shimmer/PhaseVocoder.h"

#include "dsp/core/Maths.h"

#include <sleef.h>

#include <algorithm>

namespace Kivo {
namespace {

/// Brings phases into -0.5..0.5.
Lanes principalCycles(Lanes cycles) {
    // At this size a float has no bits left below 1, so the sum is rounded to a whole number: 0.75
    // becomes 1, which leaves -0.25. Maths flags that let the compiler reorder floats would cancel
    // the two steps.
    constexpr float leavesNoFraction = 0x1.8p23f;
    return cycles - ((cycles + leavesNoFraction) - leavesNoFraction);
}

} // namespace

PhaseVocoder::PhaseVocoder() : window(hannWindow()) {}

const PhaseVocoder::Frame& PhaseVocoder::hannWindow() {
    static const Frame hann = [] {
        Frame values;
        for (size_t i = 0; i < frameSize; ++i)
            values[i] = 0.5f - 0.5f * fastCosf(twoPi * float(i) / frameSize);
        return values;
    }();
    return hann;
}

void PhaseVocoder::clear() {
    input = output = {};
    analysedPhase = synthesisedPhase = {};
    filled = 0;
}

void PhaseVocoder::process(std::span<float> samples, float ratio) {
    for (float& sample : samples) {
        input[frameSize - hopSize + filled] = sample;
        sample = output[filled];
        if (++filled == hopSize) {
            filled = 0;
            processFrame(ratio);
        }
    }
}

void PhaseVocoder::processFrame(float ratio) {
    alignas(Lanes) Frame frame;
    alignas(Lanes) PerBin<Complex> bins{};

    for (size_t i = 0; i < frameSize; ++i)
        frame[i] = input[i] * window[i];
    // The last hop keeps stale samples, which `process` overwrites before the next frame is due.
    std::shift_left(input.begin(), input.end(), hopSize);

    fft.forward(frame, std::span(bins).first(numBins));
    synthesise(transpose(analyse(bins), ratio), bins);
    fft.inverse(std::span(bins).first(numBins), frame);

    // The squared window, summed over eight overlapping frames, is 3, and 3 * 2 / 8 gives the
    // three quarters.
    constexpr float scale = 2.0f / (frameSize * overlap);
    std::fill(std::shift_left(output.begin(), output.end(), hopSize), output.end(), 0.0f);
    for (size_t i = 0; i < frameSize; ++i)
        output[i] += frame[i] * window[i] * scale;
}

/// A partial's true frequency shows in how far its phase has strayed from that of its bin.
PhaseVocoder::Partials PhaseVocoder::analyse(const PerBin<Complex>& bins) {
    Partials partials;
    for (size_t k = 0; k < bins.size(); k += numLanes) {
        const Complex* bin = &bins[k];
        const Lanes real{bin[0].real(), bin[1].real(), bin[2].real(), bin[3].real()};
        const Lanes imaginary{bin[0].imag(), bin[1].imag(), bin[2].imag(), bin[3].imag()};

        const Lanes phase = Sleef_atan2f4_u35(imaginary, real) * (1.0f / twoPi);
        // Bin k turns k times per frame, hence k / 8 per hop. Bin 9 expects 1.125 cycles; a
        // measured step of 0.2 strays by -0.925, wrapped 0.075, so the advance is 1.2.
        const Lanes expected = (Lanes{0, 1, 2, 3} + float(k)) * (1.0f / overlap);
        const Lanes strayed = principalCycles(phase - loadLanes(&analysedPhase[k]) - expected);

        storeLanes(&analysedPhase[k], phase);
        storeLanes(&partials.advance[k], expected + strayed);
        storeLanes(&partials.magnitude[k], Sleef_sqrtf4(real * real + imaginary * imaginary));
    }
    return partials;
}

PhaseVocoder::Partials PhaseVocoder::transpose(const Partials& partials, float ratio) {
    Partials moved;
    for (int k = 0; k < int(numBins) && float(k) * ratio < numBins; ++k) {
        const auto from = size_t(k), to = size_t(int(float(k) * ratio));
        // Going down, bins meet: at a ratio of 0.5, 6 and 7 both land in 3, where the magnitudes
        // add up and the advance of 7 stays.
        moved.magnitude[to] += partials.magnitude[from];
        moved.advance[to] = partials.advance[from] * ratio;
    }
    return moved;
}

void PhaseVocoder::synthesise(const Partials& partials, PerBin<Complex>& bins) {
    for (size_t k = 0; k < bins.size(); k += numLanes) {
        // Wrapped, or it would outgrow its precision within minutes.
        const Lanes phase =
            principalCycles(loadLanes(&synthesisedPhase[k]) + loadLanes(&partials.advance[k]));
        storeLanes(&synthesisedPhase[k], phase);

        const auto [sine, cosine] = Sleef_sincosf4_u35(phase * twoPi);
        for (size_t lane = 0; lane < numLanes; ++lane)
            bins[k + lane] = partials.magnitude[k + lane] * Complex(cosine[lane], sine[lane]);
    }

    // The real transform counts every other bin twice, with its mirror image.
    bins[0] *= 2.0f;
    bins[numBins - 1] *= 2.0f;
}

} // namespace Kivo
