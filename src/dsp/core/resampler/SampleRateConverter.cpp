/*
 * Resamples by reading a cubic curve at evenly spaced fractional positions. `convertSlice` puts
 * each slice behind the last four samples before it, so the curve runs on across calls. `skip`
 * does the counting for converted and skipped input alike, so both move `position` by the same
 * rule.
 */
#include "dsp/core/resampler/SampleRateConverter.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo {

void CSampleRateConvert_32::configure(float sourceRate, float targetRate, int maxInput) {
    // The slight resonance makes up for the interpolator's droop below the cutoff.
    constexpr float antiAliasDamping = 0.8f;

    work.assign(history + size_t(std::max(maxInput, 1)), 0.0f);
    ratio = double(sourceRate) / targetRate;
    position = 2.0;
    // Going down, the filter runs on the input before interpolation: from 48000 to 44100 Hz it
    // works at 48000 and cuts at 22050.
    antiAlias.setSampleRate(std::max(sourceRate, targetRate));
    antiAlias.setLowPass(0.5f * std::min(sourceRate, targetRate), antiAliasDamping);
    antiAlias.reset();
}

void CSampleRateConvert_32::reset() {
    antiAlias.reset();
    std::ranges::fill(work, 0.0f);
}

int CSampleRateConvert_32::skip(int numInput) {
    // The cubic reads two samples past the index, so a position may reach numInput + 1. With ratio
    // 2, position 2 and 4 inputs, int(3 / 2 + 1) gives 2 outputs, at 2 and 4, and the position
    // becomes 6 - 4 = 2.
    const int numOutput = std::max(0, int((numInput + 1.0 - position) / ratio + 1.0));
    position += numOutput * ratio - numInput;
    return numOutput;
}

int CSampleRateConvert_32::convertBlock(std::span<const float> input, float* output) {
    int numOutput = 0;
    while (!input.empty()) {
        const size_t length = std::min(input.size(), work.size() - history);
        numOutput += convertSlice(input.first(length), output + numOutput);
        input = input.subspan(length);
    }
    return numOutput;
}

int CSampleRateConvert_32::convertSlice(std::span<const float> input, float* output) {
    const auto fresh = std::span(work).subspan(history, input.size());
    if (ratio > 1.0)
        antiAlias.process(input, fresh);
    else
        std::ranges::copy(input, fresh.begin());

    // Saved first, because `skip` already moves `position` on to the next slice.
    double readPosition = position;
    const int numOutput = skip(int(input.size()));
    for (int k = 0; k < numOutput; ++k, readPosition += ratio) {
        // Rounding can leave the position a hair below 1, where there is no sample before it.
        const int index = std::max(1, int(readPosition));
        const float* at = &work[size_t(index)];
        output[k] = interpolateCubic(at[-1], at[0], at[1], at[2], float(readPosition - index));
    }

    // After a slice shorter than four samples, part of the older history stays in the window.
    std::copy_n(work.begin() + std::ssize(input), history, work.begin());
    return numOutput;
}

} // namespace Kivo
