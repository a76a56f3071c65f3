/// The insert "fuzzer": a band of the input, clipped off-centre by its own envelope. Threads as
/// `InsertEffect`.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

enum class FuzzerParam { dry, wet, lowCut = 3, highCut, distortion, fuzz, count };

/// Silent until it is given a dry or a wet level.
class Fuzzer final : public InsertEffect<FuzzerParam> {
public:
    Fuzzer();

private:
    void update() override;
    void render(StereoBlock block) override;

    std::array<OnePole<Stereo>, 2> lowCuts, highCuts;
    PeakFollower leftEnvelope, rightEnvelope;
    DcBlocker<Stereo> dcBlocker;
    SmoothedParam distortion, fuzz;
    DryWetGains gains{.wet = SmoothedParam(0.0f)};
};

} // namespace Kivo::fx
