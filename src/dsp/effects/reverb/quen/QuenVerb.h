/// The engine of the models "nuclear", "solar", "nova", "space" and "singularity", which differ in
/// size alone. Threads as `ReverbEngine`.
#pragma once

#include "dsp/effects/reverb/NestedAllpass.h"
#include "dsp/effects/reverb/ReverbEngine.h"
#include "dsp/effects/reverb/quen/DelayBank.h"

namespace Kivo::fx {

/// pre-delay -> + shimmer -> smoothing -> two tap stages -> all-pass ------+-> cuts
///                                     `-> two nested all-passes -> tank --'
class QuenVerb final : public ReverbEngine {
public:
    QuenVerb();

    void setParameter(Param name, float value) override;
    void snapGains() override;
    void clear() override;
    void process(StereoBlock block) override;

    /// The lengths of one channel's stages, in samples at size 1.
    struct ChannelDesign {
        using Taps = std::array<float, 6>;
        struct Nested {
            float outer, inner;
        };

        std::array<Taps, 2> earlyTaps;
        float earlyAllpass;
        std::array<Nested, 2> diffusers;
    };

private:
    /// Adds six echoes to its input.
    struct EarlyTaps {
        float process(float x);

        DelayLine<> memory;
        std::array<int, 6> delays{};
    };

    /// Everything that one channel passes before the tank.
    class Channel {
    public:
        explicit Channel(const ChannelDesign& design);

        void setScale(float scale);
        void clear();
        void reflect(std::span<float> samples);
        void diffuse(std::span<float> samples);

    private:
        const ChannelDesign& design;
        std::array<EarlyTaps, 2> earlyTaps;
        nested::Allpass earlyAllpass;
        std::array<nested::Element<nested::Allpass>, 2> diffusers;
    };

    void setSize(float factor);
    void reverberate(StereoBlock block);
    void cut(StereoBlock block);

    DelayLine<Stereo> preDelay;
    int preDelaySamples = 1;
    OnePole<Stereo> smoothing, highCut, lowCut;
    /// The cuts' poles glide to a new setting, for a step in the tone would click.
    Smoother highCutPole, lowCutPole;
    Channel left, right;
    DelayBank tank;
    Smoother earlyGain, lateGain, dryGain, wetGain;
};

} // namespace Kivo::fx
