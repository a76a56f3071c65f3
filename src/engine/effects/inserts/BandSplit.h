/// Leads the lows and highs around an insert, so that it treats only the band between them. Audio
/// thread, once constructed.
#pragma once

#include "dsp/core/Smoother.h"
#include "model/effects/FxGroupPreset.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace Kivo {

/// The two split controls as they glide, 0..1. All splits of a group share one pair.
struct SplitGlide {
    static constexpr float step = 0.001f;

    Smoother low{step}, high{step};
};

class BandSplit {
public:
    explicit BandSplit(float sampleRate);

    /// Leaves the middle band in the block and keeps the rest.
    void separate(StereoBlock block, const FX_CHAIN_FX_PROP& settings, SplitGlide& glide);
    /// Adds the rest again.
    void recombine(StereoBlock block) const;

private:
    struct Crossover {
        struct Bands {
            Stereo below, above;
        };

        void tune(float newControl);
        Bands split(Stereo input);

        juce::dsp::LinkwitzRileyFilter<float> filter;
        float control = -1.0f;
        float hz = -1.0f;
    };

    Crossover lower, upper;
    std::array<Stereo, maxSubBlock> outerBands;
};

} // namespace Kivo
