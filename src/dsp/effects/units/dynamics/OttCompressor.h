/// The multiband compressor of an effect group: three bands, each pushed up when quiet and pulled
/// down when loud. Audio thread; the editor reads the meters.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/stages/FeedbackGain.h"
#include "dsp/core/stages/ThreeBandSplit.h"

#include <array>

namespace Kivo::fx {

enum class OttParam {
    dry,
    wet,
    mix,
    lowThreshold,
    midThreshold,
    highThreshold,
    lowRatio,
    midRatio,
    highRatio,
    lowSplit,  ///< ten octaves from 16 Hz; never above the high split
    highSplit, ///< never below the low split
    lowGain,   ///< 0..1 is 0..24 dB
    midGain,
    highGain,
    envelopeScale, ///< slows attack and release together
    lowOn,         ///< a band at 0.5 or below leaves the wet sum
    midOn,
    highOn,
    count
};

/// The gain changes of the compressor's bands, which the audio thread writes after each block and
/// an editor reads without a lock.
class OttMeters {
public:
    static constexpr int numBands = 3;
    static constexpr int numMeters = 2 * numBands;

    /// In dB: downward low, mid, high, then upward low, mid, high. Zeros when nothing was played
    /// since the last call. Message thread.
    std::array<float, numMeters> read();
    /// The gains of a band's two directions in one channel. Audio thread.
    void write(size_t band, size_t channel, float downward, float upward) {
        gains[2 * band + channel] = downward;
        gains[2 * (band + numBands) + channel] = upward;
    }
    /// After the block's gains are written. Audio thread.
    void publish() { fresh = true; }

private:
    /// One for each channel of each meter.
    std::array<Relaxed<float>, 2 * numMeters> gains;
    Relaxed<bool> fresh = false;
};

class OttCompressor final : public Effect<OttParam> {
public:
    static constexpr int numBands = OttMeters::numBands;

    OttCompressor();

    /// What the editor shows of the bands.
    OttMeters meters;

    void reset() override;
    void setSampleRate(float rate) override;
    void setMaxBlockSize(int frames) override;
    void process(StereoBlock block) override;

private:
    /// The gains of one band, for both channels.
    struct Band {
        std::array<FeedbackGain, 2> upward, downward;
        float upwardSensitivity = 0.0f, downwardSensitivity = 0.0f;
        SmoothedParam gain{1.0f}, ratio;
        bool inWetSum = true;

        float process(float x, size_t channel, FeedbackGain::Times times);
    };

    void parameterChanged(Param name, float value) override;
    void prepareBlock();

    std::array<Band, numBands> bands;
    SmoothedParam lowSplit, highSplit, dry, wet;
    ThreeBandSplit split;
    FeedbackGain::Times times;
};

} // namespace Kivo::fx
