/// One direction of the conversion between the host's rate and the engine's. Configured between
/// blocks, run on the audio thread.
#pragma once

#include "dsp/core/stages/CBiQuad_32.h"

#include <span>
#include <vector>

namespace Kivo {

/// A cubic interpolator, behind an anti-alias low-pass when it goes down in rate. Every call
/// consumes all of its input, so the length of its output varies by a sample.
class CSampleRateConvert_32 {
public:
    void configure(float sourceRate, float targetRate, int maxInput);

    /// Forgets the signal but not the position between two samples.
    void reset();

    /// The most that `numInput` samples can turn into.
    int maxOutputFor(int numInput) const { return int(numInput / ratio) + 2; }

    /// Returns the number of samples written. Input beyond `maxInput` is converted in slices.
    int convertBlock(std::span<const float> input, float* output);

    /// Moves on as if by `numInput` samples, and returns how many they would have become.
    int skip(int numInput);

private:
    int convertSlice(std::span<const float> input, float* output);

    static constexpr size_t history = 4;

    double ratio = 1.0;      ///< input samples per output sample
    double position = 2.0;   ///< of the next output sample in `work`; stays in (1, 1 + ratio]
    std::vector<float> work; ///< the end of the last block, then the new one
    CBiQuad_32 antiAlias;
};

} // namespace Kivo
