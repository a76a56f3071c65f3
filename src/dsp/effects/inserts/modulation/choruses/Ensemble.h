/// The cores of the inserts "analog ensemble 1" (two voices) and "analog ensemble 2" (three):
/// delay voices swept by a mix of a slow and a fast oscillator, without feedback. Threads as
/// `FX`; their memory comes and goes under the engine lock.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/analog/FX.h"
#include "dsp/core/stages/DelayLine.h"
#include "dsp/effects/inserts/modulation/StereoImage.h"
#include "dsp/effects/inserts/modulation/choruses/AnalogLfo.h"
#include "dsp/effects/inserts/modulation/choruses/VoiceLines.h"

#include <array>

/// What both ensembles do; the two differ in their voices and in how their controls reach them.
template <typename ParamEnum, int voices>
class EnsembleCore : public FX<ParamEnum> {
public:
    void process(Kivo::StereoBlock block) override;
    void snapSmoothers() override;

    bool hasBuffers() const override { return true; }
    bool allocateBuffers() override;
    void freeBuffers() override;
    Kivo::EffectMemoryPtr makeBuffers() const override;
    bool takeBuffers(Kivo::EffectMemoryPtr& memory, Kivo::EffectMemoryPtr& shell) override;
    Kivo::EffectMemoryPtr giveBackBuffers(Kivo::EffectMemoryPtr& shell) override;
    void clearBuffers() override;

protected:
    using Phases = std::array<double, voices>; ///< in cycles

    EnsembleCore(const typename FX<ParamEnum>::Defaults& defaults, Phases slowStart,
                 Phases fastStart, float wetScale);

    void prepare() override;

    static float depthMs(float v) { return v * 49.996f + 0.004f; }
    /// The controls that both ensembles have: rates, stereo phase, width, pan and mix.
    void changeShared(ParamEnum name, float value);

    std::array<float, voices> depthMsOf{}, slowWeight{}, fastWeight{};
    float slowHz = 0.0f, fastHz = 0.0f;
    Kivo::analogLfo::Phase offset = 0; ///< of the right channel's oscillators
    StereoImage image;

private:
    struct Voice {
        Kivo::DelayLine<float> left, right;
        Kivo::analogLfo::Phase slow = 0, fast = 0;
        Kivo::LinearRamp modulationLeft, modulationRight;
        FXSmoother centre; ///< samples
    };

    void controlTick();
    /// The sweep swings a voice's delay between nothing and twice this, in samples.
    float centreOf(size_t voice) const { return this->sampleRate * depthMsOf[voice] * 0.0005f; }

    const Phases slowStart, fastStart;
    const float wetScale; ///< so that the voices together keep the level
    std::array<Voice, voices> voiceList;
    int interval = 1, countdown = 0;
    int longestDelay = 1; ///< samples
    FXSmoother dry, wet;
};

enum class Ensemble330Param {
    depth1,
    depth2,
    lfoSlow,
    lfoFast,
    amountSlow,
    amountFast,
    phase,
    width,
    pan,
    mix,
    count
};

class VFX_Ensemble330 final : public EnsembleCore<Ensemble330Param, 2> {
public:
    VFX_Ensemble330();

private:
    void parameterChanged(Param name, float value) override;
};

enum class EnsembleArpParam {
    depth1,
    depth2,
    depth3,
    lfoSlow,
    lfoFast,
    amount1,
    amount2,
    amount3,
    phase,
    width,
    pan,
    mix,
    count
};

class VFX_EnsembleArp final : public EnsembleCore<EnsembleArpParam, 3> {
public:
    VFX_EnsembleArp();

private:
    void parameterChanged(Param name, float value) override;
};
