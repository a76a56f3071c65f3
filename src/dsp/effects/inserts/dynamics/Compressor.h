/// The insert "compressor": a feedback compressor for each channel that can be kept to one band.
/// Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/Chamberlin.h"
#include "dsp/core/stages/FeedbackGain.h"
#include "dsp/effects/inserts/InsertEffect.h"
#include "dsp/effects/inserts/dynamics/Dynamics.h"

namespace Kivo::fx {

enum class CompressorParam {
    threshold = 3,
    attack,
    release,
    makeUp,
    amount,
    lowCut,
    highCut,
    count
};

/// It always plays; activation only sizes the meters. The gain meter shows the left channel.
class Compressor final : public InsertEffect<CompressorParam> {
public:
    Compressor();

    void activate() override { meters.setSize(ScopeFifo::viewSize); }
    void deactivate() override { meters.setSize(ScopeFifo::idleSize); }
    void restart(int numSamples) override { meters.pushIdle(left.gain, numSamples); }
    int getTailSamples() const override;

    DynamicsMeters meters;

private:
    /// What is compressed; the rest of the spectrum passes unchanged.
    enum class Band { nothing, everything, aboveLowCut, belowHighCut, betweenCuts };

    void update() override;
    void render(StereoBlock block) override;
    Stereo isolate(Stereo x);

    Band band = Band::everything;
    FeedbackGain::Times times;
    float sensitivity = 1.0f;
    SmoothedParam makeUp, amount, lowCut, highCut;

    Chamberlin<Stereo> lowCutFilter, highCutFilter;
    FeedbackGain left, right;
};

} // namespace Kivo::fx
