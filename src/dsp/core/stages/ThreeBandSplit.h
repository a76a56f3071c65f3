/// Two Linkwitz-Riley crossovers that cut a stereo signal into three bands. Prepared off the audio
/// thread, run on it.
#pragma once

#include "dsp/core/StereoBlock.h"

#include <juce_dsp/juce_dsp.h>

namespace Kivo {

/// The lower crossover splits first, and the upper one divides what lies above it.
class ThreeBandSplit {
public:
    struct Bands {
        Stereo low, mid, high;
    };

    /// Allocates the first time, and forgets the signal.
    void prepare(float sampleRate) {
        for (auto* crossover : {&lower, &upper})
            crossover->prepare(
                {.sampleRate = sampleRate, .maximumBlockSize = maxSubBlock, .numChannels = 2});
    }

    void reset() {
        lower.reset();
        upper.reset();
    }

    /// Cheap for a frequency that has not moved.
    void setCrossovers(float lowerHz, float upperHz) {
        tune(lower, lowerHz);
        tune(upper, upperHz);
    }

    Bands split(Stereo x) {
        Bands bands;
        Stereo rest;
        divide(lower, x, bands.low, rest);
        divide(upper, rest, bands.mid, bands.high);
        return bands;
    }

private:
    using Crossover = juce::dsp::LinkwitzRileyFilter<float>;

    static void tune(Crossover& crossover, float hz) {
        if (hz != crossover.getCutoffFrequency())
            crossover.setCutoffFrequency(hz);
    }

    static void divide(Crossover& crossover, Stereo x, Stereo& below, Stereo& above) {
        crossover.processSample(0, x.left, below.left, above.left);
        crossover.processSample(1, x.right, below.right, above.right);
    }

    Crossover lower, upper;
};

} // namespace Kivo
