/// The insert "noise": hiss and crackles, the same on both sides, that can follow the level of the
/// input. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"

#include <cstdint>

namespace Kivo::fx {

/// `follow` counts only while a key is held; otherwise the noise always dies with the input.
enum class NoiseParam { crackle = 3, noise, follow, tail, damping, crackleRate, count };

class Noise final : public InsertEffect<NoiseParam> {
public:
    Noise();

    void setParameter(ParamIndex index, float value) override {
        InsertEffect::setParameter(index, clamp01(value));
    }

    void setSampleRate(float rate) override;
    void trigger() override { keyHeld = true; }
    void release() override { keyHeld = false; }
    int getTailSamples() const override { return int(sampleRate); }

private:
    /// Crackles are rare events, which a plain congruential generator would space too regularly.
    struct Pcg32 {
        uint32_t next();

        uint64_t state = 0x853c49e6748fea9b;
    };

    void update() override;
    void render(StereoBlock block) override;

    Pcg32 random;
    uint32_t crackleChance = 0; ///< per sample, out of 2^32
    PeakFollower envelope;
    OnePole<float> damping;
    bool keyHeld = false;
};

} // namespace Kivo::fx
