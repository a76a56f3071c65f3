/// The core of the insert "analog phaser 2": one to three blocks of four all-pass stages with
/// feedback around each, a swept peaking filter after them, then width, pan and mix. Threads as
/// `FX`.
#pragma once

#include "dsp/core/analog/FX.h"
#include "dsp/core/stages/Biquad.h"
#include "dsp/effects/inserts/modulation/StereoImage.h"

#include <array>

enum class AnalogPhaserParam {
    blocks,
    frequency,
    sweep,
    spread,
    feedback,
    peakGain,
    peakQ,
    lfoRate,
    lfoCurve,
    stereoOffset,
    pan,
    width,
    mix,
    count
};

class VFX_Phaser final : public FX<AnalogPhaserParam> {
public:
    VFX_Phaser();

    void process(Kivo::StereoBlock block) override;
    void snapSmoothers() override;

private:
    static constexpr int stagesPerBlock = 4;
    static constexpr int maxBlocks = 3;

    /// The stage coefficients of one side, ramping to their targets over a control interval.
    struct Sweep {
        float low = 0.0f, high = 0.0f;
        float lowIncrement = 0.0f, highIncrement = 0.0f;
    };

    struct Channel {
        std::array<std::array<float, stagesPerBlock>, maxBlocks> stages{};
        std::array<float, maxBlocks> outputs{}; ///< each block's last output, fed back
        Kivo::BiquadCoefficients peak;
        Kivo::BiquadState<float> peakState;
        Sweep sweep;
    };

    void prepare() override;
    void parameterChanged(Param name, float value) override;
    void updateFrequencies();
    void controlTick();
    void aim(Channel& channel, float position, float depth);
    float runBlocks(Channel& channel, float x);

    int blocks = 1;
    float baseLow = 0.0f, baseHigh = 0.0f;       ///< stage coefficients without the sweep
    float sweepDepth = 0.0f, manualDepth = 0.0f; ///< how far the sweep moves them
    float manualPosition = 0.0f;
    bool manual = false;
    float lfoIncrement = 0.0f, lfoExponent = 1.0f;
    float lfoPhase = 0.0f; ///< -1..1; one cycle spans 2
    float peakGainDecibels = 0.0f, peakQ = 1.0f;
    float levelCompensation = 1.0f;
    int interval = 1, countdown = 0;

    FXSmoother feedback, offset, dry, wet;
    StereoImage image;
    std::array<Channel, 2> channels;
};
