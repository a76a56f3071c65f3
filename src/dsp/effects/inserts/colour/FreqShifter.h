/// The insert "ringmod": it multiplies the sound by a carrier between a sine and a square. Threads
/// as `InsertEffect`.
#pragma once

#include "dsp/core/stages/EffectLfo.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

/// At the bottom of `frequency` the effect fades out.
enum class FreqShifterParam { depth = 3, frequency, width, timbre, count };

class FreqShifter final : public InsertEffect<FreqShifterParam> {
public:
    FreqShifter();

private:
    static constexpr float presenceGlide = 0.0001257062f; ///< a time constant of 180 ms

    void update() override;
    void render(StereoBlock block) override;

    EffectLfo carrier;
    SmoothedParam depth, increment, rightOffset;
    SmoothedParam softness; ///< 100 leaves the sine alone, 1 squares it off
    SmoothedParam presence{0.0f, presenceGlide};
};

} // namespace Kivo::fx
