/// The core of the insert "analog compressor": a stereo-linked peak compressor with a soft knee in
/// decibels, automatic make-up and a parallel mix. Threads as `FX`; the editor reads the meters.
#pragma once

#include "dsp/core/analog/FX.h"
#include "dsp/core/taps/ScopeFifo.h"
#include "dsp/core/taps/TapRoom.h"

#include <array>

enum class AnalogPeakCompressorParam {
    inputGain,
    threshold,
    ratio,
    knee,
    attack,
    release,
    makeUp,
    mix,
    outputGain,
    count
};

class VFX_AnalogPeakCompressor final : public FX<AnalogPeakCompressorParam> {
public:
    VFX_AnalogPeakCompressor();

    void process(Kivo::StereoBlock block) override;
    void restart(int numSamples) override;
    void snapSmoothers() override;
    /// Twice the attack and release times together.
    int getTailSamples() const override;

    /// The meters are sized while the effect is in use, with room made outside the engine lock;
    /// until their room comes they stay small.
    Kivo::EffectMemoryPtr makeBuffers() const override {
        return Kivo::tapRoom::makeMemory(
            std::array<const Kivo::ScopeFifo*, 2>{&gainTap, &levelTap});
    }
    bool takeBuffers(Kivo::EffectMemoryPtr& memory, Kivo::EffectMemoryPtr& shell) override;
    Kivo::EffectMemoryPtr giveBackBuffers(Kivo::EffectMemoryPtr& shell) override;
    bool allocateBuffers() override;
    void freeBuffers() override;

    /// The reduction in decibels that a level in decibels gets once the detector has settled.
    float staticReduction(float levelDecibels) const;

    Kivo::Relaxed<bool> metersEnabled = false; ///< set by the editor while its panel shows
    Kivo::ScopeFifo gainTap, levelTap;

private:
    void prepare() override;
    void parameterChanged(Param name, float value) override;
    void updateCurve();
    void pushMeters(float gain, float level);
    std::array<Kivo::ScopeFifo*, 2> taps() { return {&gainTap, &levelTap}; }

    float thresholdDecibels = 0.0f, kneeDecibels = 0.0f, makeUpPercent = 0.0f, slope = 0.0f;
    float gainReduction = 0.0f; ///< decibels, zero or negative
    int meterInterval = Kivo::ScopeFifo::meterInterval(Kivo::referenceRate);

    FXSmoother inputGain, threshold, attackCoefficient, releaseCoefficient, mix, outputGain, makeUp,
        slopeGlide, kneeLow, kneeHigh, kneeCurve;
    std::array<FXSmoother*, 11> smoothers() {
        return {&inputGain,
                &threshold,
                &attackCoefficient,
                &releaseCoefficient,
                &mix,
                &outputGain,
                &makeUp,
                &slopeGlide,
                &kneeLow,
                &kneeHigh,
                &kneeCurve};
    }
};
