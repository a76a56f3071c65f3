/// The insert "degrader": fewer samples, fewer bits, a hard clip, and a low-pass to tame them.
/// Threads as `InsertEffect`.
#pragma once

#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

enum class DegraderParam { dry, wet, mix, rate, bits, distortion, highCut, count };

class Degrader final : public InsertEffect<DegraderParam> {
public:
    Degrader();

    void reset() override;

private:
    void update() override;
    void render(StereoBlock block) override;
    Stereo degrade(Stereo x);

    float holdRate = 0.0f;     ///< Hz
    float stepsPerUnit = 1.0f; ///< of the quantiser
    float stepSize = 1.0f;
    float distortion = 0.0f;
    SmoothedParam highCut{1.0f};
    DryWetGains gains;

    struct State {
        float untilNextSample = 0.0f; ///< falls by `holdRate` with every frame
        Stereo held, smoothedOnce, smoothedTwice;
    } state;
};

} // namespace Kivo::fx
