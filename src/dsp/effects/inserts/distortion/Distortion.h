/// The insert "distortion": an overdriven band-pass that folds back as it gets louder. Threads as
/// `InsertEffect`.
#pragma once

#include "dsp/core/stages/Chamberlin.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

enum class DistortionParam { dry, wet, mix, tone, drive, output, count };

class Distortion final : public InsertEffect<DistortionParam> {
public:
    Distortion();

private:
    void update() override;
    void render(StereoBlock block) override;

    Chamberlin<Stereo> filter;
    SmoothedParam tuning, drive, makeUp;
    DryWetGains gains;
};

} // namespace Kivo::fx
