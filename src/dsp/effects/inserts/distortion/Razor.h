/// The insert "razor": it splices the bits of the two channels into one signal and spreads that as
/// a Haas pair. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/stages/EffectLfo.h"
#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"

#include <cstdint>

namespace Kivo::fx {

/// `pattern` is the pattern's number, 0 to 3, over 127.
enum class RazorParam { dry, wet, mix, pattern, selfOscillation, haas, damping, count };

class Razor final : public DelayingInsertEffect<RazorParam, DelayLine<float>> {
public:
    Razor();

private:
    bool makeLines(DelayLine<float>& line) const override;
    void swapLines(DelayLine<float>& other) override { std::swap(haasLine, other); }
    void update() override;
    void render(StereoBlock block) override;

    uint16_t rightBits = 0; ///< the others come from the left channel
    float haasDelay = 0.0f; ///< samples

    PeakFollower envelope;
    QuadratureOscillator oscillator;
    DelayLine<float> haasLine;
    OnePole<Stereo> damping;
};

} // namespace Kivo::fx
