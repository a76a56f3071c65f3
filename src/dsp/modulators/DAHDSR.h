/// The classic envelope: delay, attack, hold, decay, sustain, release. It steps once per control
/// tick on the audio thread; displays may read its parameters, stages and levels at any time.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/Relaxed.h"

#include <array>

namespace Kivo {

enum class DahdsrStage { attack, decay, sustain, release, hold, delay, idle, start };

class CModSource_DAHDSR final : public IDSPModule {
public:
    enum class Param {
        // A time of t lasts t^3 x `timeScale` seconds.
        delay,
        attack,
        hold,
        decay,
        sustain, ///< squared when set, and read back so
        release,
        attackCurve,  ///< on: the attack is bent by `attackShape`
        releaseCurve, ///< on: decay and release fall exponentially
        timeScale,    ///< seconds
        attackShape,
        count
    };

    /// Offsets that are added to the parameter of the same name.
    enum class VoiceParam { attack, hold, decay, sustain, release, count };

    CModSource_DAHDSR();

    void reset() override { voices.fill({}); }
    void setParameter(ParamIndex index, float value) override;
    float getParameter(ParamIndex index) const override;
    void setVoiceParameter(ParamIndex index, int voice, float value) override {
        voices[size_t(voice)].offsets[size_t(index.number)] = value;
    }

    /// The attack starts from 0 at the next tick, whatever the voice was doing.
    void noteOn(int voice) override { voices[size_t(voice)].stage = DahdsrStage::start; }
    void noteOff(int voice) override;
    void tick(int voice) override;

    bool isVoiceActive(int voice) const override { return getStage(voice) != DahdsrStage::idle; }
    float getOutput(int voice) const override { return voices[size_t(voice)].level; }

    DahdsrStage getStage(int voice) const { return voices[size_t(voice)].stage; }
    /// How far the voice has come in its stage, 0..1.
    float getStageProgress(int voice) const { return voices[size_t(voice)].progress; }

private:
    struct Voice {
        Relaxed<float> level;
        Relaxed<float> progress;
        Relaxed<DahdsrStage> stage = DahdsrStage::idle;
        float releaseStart = 0.0f;
        std::array<float, size_t(VoiceParam::count)> offsets{};
    };

    float param(Param name) const { return params[size_t(name)]; }
    float modulated(const Voice& voice, VoiceParam name) const;
    float fallingShape(float progress) const;
    void enterStageAfter(DahdsrStage finished, Voice& voice) const;
    bool advance(Voice& voice, float time) const;

    std::array<Relaxed<float>, size_t(Param::count)> params;
    std::array<Voice, numVoiceStates> voices;
};

} // namespace Kivo
