/// The bucket delay of an effect group: a stereo echo after an analogue bucket-brigade chip, whose
/// 2048 buckets are clocked by the delay time, with a compander, saturation, clock noise and
/// wobble. Threads as `IEffect`.
#pragma once

#include "dsp/core/Effect.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace Kivo::fx {

enum class BucketDelayParam {
    dry,
    wet,
    mix,
    time, ///< 10 ms to 1 s, or a note value while in sync
    feedback,
    drive,
    age,   ///< clock jitter and noise
    width, ///< of the input, and the depth of the clock's wobble
    highCut,
    lowCut,
    count
};

/// Needs no activation: its buckets live inside it. It plays once it knows its sample rate.
class BucketDelay final : public Effect<BucketDelayParam> {
public:
    static constexpr int numBuckets = 2048;

    BucketDelay();

    void setParameter(ParamIndex index, float value) override;
    int getTailSamples() const override;
    void setMaxBlockSize(int frames) override;
    void setSampleRate(float rate) override;
    void process(StereoBlock block) override;
    void reset() override;

private:
    /// One side of the chip.
    struct Channel {
        std::array<float, numBuckets> buckets{};
        int write = 0;
        float sum = 0.0f; ///< of the inputs since the last bucket step
        int count = 0;    ///< of those inputs
        float readOut = 0.0f;
        double phase = 0.0; ///< seconds since the last bucket step
        float compressor = 0.0f, expander = 0.0f;
        float highCut = 0.0f, lowCut = 0.0f, dc = 0.0f;
        uint32_t random = 0;
    };

    struct BlockSettings;

    void parameterChanged(Param name, float value) override;
    void initialise();
    /// Empties the buckets and the filters, and starts the clock's noise and wobble afresh.
    void forgetSound();
    double delaySeconds() const;
    float processChannel(Channel& channel, int side, float x, const BlockSettings& settings);

    std::array<Channel, 2> channels;
    juce::dsp::StateVariableTPTFilter<float> antiAlias, smoothing1, smoothing2;
    float envelopeStep = 0.0f; ///< per sample, of the compander's followers
    float dcPole = 0.0f;
    float wobbleSine = 0.0f, wobbleCosine = 1.0f, wobbleStep = 0.0f;
};

} // namespace Kivo::fx
