/// The core of the insert "analog chorus": four delay voices with feedback and a tone filter, on
/// one oscillator whose rate halves from voice to voice. Threads as `FX`; its memory comes and
/// goes under the engine lock.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/analog/FX.h"
#include "dsp/effects/inserts/modulation/StereoImage.h"
#include "dsp/effects/inserts/modulation/choruses/AnalogLfo.h"
#include "dsp/effects/inserts/modulation/choruses/TonePole.h"
#include "dsp/effects/inserts/modulation/choruses/VoiceLines.h"

#include <array>

enum class RolandChorusParam {
    delay1,
    delay2,
    delay3,
    delay4,
    depth1,
    depth2,
    depth3,
    depth4,
    voiceOn1,
    voiceOn2,
    voiceOn3,
    voiceOn4,
    feedback,
    tone,
    lfoRate,
    phase,
    wetGain,
    mix,
    pan,
    width,
    count
};

class VFX_RolandChorus final : public FX<RolandChorusParam> {
public:
    VFX_RolandChorus();

    void process(Kivo::StereoBlock block) override;
    void snapSmoothers() override;

    bool hasBuffers() const override { return true; }
    bool allocateBuffers() override;
    void freeBuffers() override;
    Kivo::EffectMemoryPtr makeBuffers() const override;
    bool takeBuffers(Kivo::EffectMemoryPtr& memory, Kivo::EffectMemoryPtr& shell) override;
    Kivo::EffectMemoryPtr giveBackBuffers(Kivo::EffectMemoryPtr& shell) override;
    void clearBuffers() override;

private:
    static constexpr int voices = 4;

    struct Voice {
        Kivo::DelayLine<float> left, right;
        Kivo::analogLfo::Phase phase = 0;
        Kivo::LinearRamp modulationLeft, modulationRight;
        float delayMs = 0.0f, depth = 0.0f, on = 1.0f;
        float centre = 0.0f; ///< samples
    };

    void prepare() override;
    void parameterChanged(Param name, float value) override;
    void controlTick();
    float wetTarget() const;

    std::array<Voice, voices> voiceList;
    int interval = 1, countdown = 0;
    int longestDelay = 1; ///< samples
    float feedback = 0.0f;
    Kivo::TonePole tone;
    Kivo::Stereo toneState;
    float lfoHz = 0.0f;
    Kivo::analogLfo::Phase offset = 0;
    float wetLevel = 1.0f;
    float voiceScale = 0.25f; ///< so that the voices together keep the level
    FXSmoother dry, wet;
    StereoImage image;
};
