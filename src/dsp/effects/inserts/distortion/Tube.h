/// The insert "tube": two rounds of soft clipping and lopsided bending, each blended in by the
/// drive. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

enum class TubeParam { dry, wet, lowCut = 3, highCut, drive, count };

/// Silent until it is given a dry or a wet level.
class Tube final : public InsertEffect<TubeParam> {
public:
    Tube();

private:
    void update() override;
    void render(StereoBlock block) override;

    DcBlocker<Stereo> inputBlocker, outputBlocker;
    OnePole<Stereo> firstBandLimit, secondBandLimit, lowCut, highCut;
    SmoothedParam drive;
    DryWetGains gains{.wet = SmoothedParam(0.0f)};
};

} // namespace Kivo::fx
