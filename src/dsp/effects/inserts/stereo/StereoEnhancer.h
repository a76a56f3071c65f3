/// The insert "stereo widener": it weighs mid against side in one band and leaves the rest alone.
/// Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/ThreeBandSplit.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

/// `width` runs from mono to side alone; at 0.5 it and `gain` change nothing. The two cuts are
/// kept, and read back, squared.
enum class StereoEnhancerParam { width = 3, gain, lowCut, highCut, count };

class StereoEnhancer final : public InsertEffect<StereoEnhancerParam> {
public:
    StereoEnhancer();

    void setParameter(ParamIndex index, float value) override;
    void setSampleRate(float rate) override;
    void reset() override;

private:
    void update() override;
    void render(StereoBlock block) override;

    ThreeBandSplit crossovers;
    SmoothedParam midGain, sideGain;
    SmoothedParam lowCut, highCut; ///< Hz
};

} // namespace Kivo::fx
