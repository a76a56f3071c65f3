/// What the two families of reverb have in common. An engine is built with all its memory off the
/// audio thread, throwing when there is none, and then used on it, at the reference rate.
#pragma once

#include "dsp/effects/reverb/shimmer/SpectralPitchShifter.h"

namespace Kivo::fx {

/// 0..1 unless noted.
enum class ReverbParam {
    mix,
    variant, ///< the model's number within its family
    decay,
    preDelay, ///< seconds
    damping,  ///< 1 is brightest
    modulation,
    lowCut,
    highCut,
    earlyLate,
    shimmer, ///< on above 0.5
    shimmerFeedback,
    shimmerShift, ///< semitones, -12..12
    shimmerMode,  ///< a `SpectralPitchShifter::Mode`
    count
};

class ReverbEngine {
public:
    using Param = ReverbParam;

    virtual ~ReverbEngine() = default;

    /// An override passes on what it does not handle; the base sets the shimmer.
    virtual void setParameter(Param name, float value) {
        if (name == Param::shimmer)
            shimmer.setEnabled(value > 0.5f);
        else if (name == Param::shimmerFeedback)
            shimmer.setFeedback(value * shimmerLevels.fullFeedback);
        else if (name == Param::shimmerShift)
            shimmer.setInterval(value);
        else if (name == Param::shimmerMode)
            shimmer.setMode(SpectralPitchShifter::Mode(int(value)));
    }

    /// Makes the gains arrive where they are gliding to.
    virtual void snapGains() = 0;
    virtual void clear() = 0;
    /// Takes up to `maxSubBlock` frames.
    virtual void process(StereoBlock block) = 0;

protected:
    struct ShimmerLevels {
        float voiceGain, fullFeedback;
    };

    explicit ReverbEngine(ShimmerLevels levels)
        : shimmerLevels(levels), shimmer(levels.voiceGain) {}

    const ShimmerLevels shimmerLevels;
    SpectralPitchShifter shimmer;
};

} // namespace Kivo::fx
