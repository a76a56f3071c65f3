/// A layer's "drive": a soft clip on each voice, after its filters. Audio thread.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/stages/DriveStage.h"

#include <array>

namespace Kivo {

class CFilter_Distortion final : public IDSPModule {
public:
    enum class Param { amount };

    void setParameter(ParamIndex index, float value) override {
        if (index == Param::amount)
            amount = value;
    }

    void setVoiceParameter(ParamIndex index, int voice, float value) override {
        if (index == Param::amount)
            voices[size_t(voice)].offset = value;
    }

    /// A note starts on the shared amount, and glides from there to its own.
    void noteOn(int voice) override {
        voices[size_t(voice)].offset = 0.0f;
        voices[size_t(voice)].stage.startAt(clamp01(amount));
    }

    void reset() override { voices.fill({}); }

    void process(StereoBlock block, int voice) override {
        auto& [stage, offset] = voices[size_t(voice)];
        stage.process(block, clamp01(amount + offset));
    }

private:
    struct Voice {
        DriveStage stage{DriveStage::Boost::off};
        float offset = 0.0f;
    };

    float amount = 0.0f;
    std::array<Voice, maxVoices> voices;
};

} // namespace Kivo
