/// Holds one source value for each voice, for routes to read: the result of a function. Audio
/// thread; displays may read at any time.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/Relaxed.h"

#include <array>

class ParamBuffer final : public Kivo::IDSPModule {
public:
    /// Functions that feed each other can grow without end; this keeps them finite.
    static constexpr float largestValue = 1e4f;

    void setVoiceParameter(Kivo::ParamIndex, int voice, float value) override {
        values[size_t(voice)] = Kivo::limit(value, -largestValue, largestValue);
    }

    void reset() override { values.fill(0.0f); }
    float getOutput(int voice) const override { return values[size_t(voice)]; }

private:
    std::array<Kivo::Relaxed<float>, Kivo::numVoiceStates> values;
};
