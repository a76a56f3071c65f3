/*
 * Low-pass and high-pass filter whose settings can change while it plays. A change keeps the
 * filter that was last heard beside the new one, and the next `process` runs both over the start
 * of the block and fades from one to the other.
 */
#include "dsp/core/stages/CBiQuad_32.h"

#include "dsp/core/Maths.h"

#include <algorithm>
#include <array>

namespace Kivo {
namespace {

constexpr float highestCutoff = 0.499f; ///< of the sample rate
constexpr float smallestState = 1e-34f; ///< a decaying tail ends here, short of the denormals
constexpr size_t settleSamples = 10;    ///< the new filter runs unheard for this long
constexpr size_t fadeSamples = 30;

} // namespace

void CBiQuad_32::Section::run(std::span<const float> input, float* output) {
    const auto c = coefficients;
    float in1 = x1, in2 = x2, out1 = y1, out2 = y2;
    for (const float x : input) {
        // The input is read before the output is written, so both may be the same buffer.
        const float y = c.b0 * x + c.b1 * in1 + c.b2 * in2 - c.a1 * out1 - c.a2 * out2;
        *output++ = y;
        in2 = in1, in1 = x;
        out2 = out1, out1 = y;
    }
    x1 = in1, x2 = in2;
    y1 = std::abs(out1) < smallestState ? 0.0f : out1;
    y2 = out2;
}

float CBiQuad_32::warp(float hz) const {
    // The tangent puts the cutoff where it was asked for: a quarter of the sample rate gives about
    // 1. It grows without bound towards half the rate, hence the cap.
    return tanApprox(pi * std::min(highestCutoff, hz / sampleRate));
}

void CBiQuad_32::setLowPass(float hz, float inverseQ) {
    const float k = warp(hz);
    change(k, inverseQ, k * k, 2.0f * k * k);
}

void CBiQuad_32::setHighPass(float hz, float inverseQ) {
    change(warp(hz), inverseQ, 1.0f, -2.0f);
}

void CBiQuad_32::change(float k, float inverseQ, float outerZeroGain, float middleZeroGain) {
    // Of several changes between two blocks, only the first saves the old filter; the later ones
    // would save settings that were never heard.
    if (!changePending)
        lastHeard = current;
    changePending = true;

    const float k2 = k * k, damping = inverseQ * k;
    current.coefficients =
        BiquadCoefficients::normalised(outerZeroGain, middleZeroGain, outerZeroGain,
                                       1.0 + damping + k2, 2.0 * k2 - 2.0, 1.0 - damping + k2);
}

void CBiQuad_32::reset() {
    // Both are cleared, because a pending fade would still play the old filter's memory.
    for (auto* section : {&current, &lastHeard})
        section->x1 = section->x2 = section->y1 = section->y2 = 0.0f;
}

void CBiQuad_32::process(std::span<const float> input, std::span<float> output) {
    std::array<float, settleSamples + fadeSamples> old;
    const size_t overlap = changePending ? std::min(input.size(), old.size()) : 0;
    changePending = false;

    // The old filter goes first, since the new one may overwrite the input when working in place.
    lastHeard.run(input.first(overlap), old.data());
    current.run(input, output.data());

    for (size_t i = 0; i < overlap; ++i) {
        // With an overlap of 40, the fade is 0 up to sample 10, 0.5 at 25 and 29/30 at 39. A block
        // of 10 samples or fewer plays the old filter throughout.
        const float fade =
            i < settleSamples ? 0.0f : float(i - settleSamples) / float(overlap - settleSamples);
        output[i] = interpolateLinear(old[i], output[i], fade);
    }
}

} // namespace Kivo
