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
class Compressor final : public MeteredInsertEffect<CompressorParam> {
public:
    Compressor();

    void restart(int numSamples) override { meters.pushIdle(left.gain, numSamples); }
    int getTailSamples() const override;
    void reset() override;

private:
    /// What is compressed; the rest of the spectrum passes unchanged.
    enum class Band { nothing, everything, aboveLowCut, belowHighCut, betweenCuts };

    void update() override;
    void render(StereoBlock block) override;
    void glideThreshold();
    /// Steps every cut filter, whichever band is in use, so that a band switched in finds its
    /// filter settled on the sound.
    void filter(Stereo x);
    Stereo isolated(Band of, Stereo x) const;
    Stereo output(Band of, Stereo x, Stereo isolated, Stereo gains) const;

    /// A new band is faded in from the old one; one fade at a time, a band chosen during a fade
    /// follows when it ends.
    Band band = Band::everything, wantedBand = Band::everything, fadingFrom = Band::everything;
    int fadeLength = 1, fadeLeft = 0; ///< samples
    bool playing = false;             ///< since the last reset: until then changes apply at once

    FeedbackGain::Times times;
    float sensitivity = 1.0f;
    SmoothedParam threshold; ///< the control itself, which is linear in decibels
    SmoothedParam makeUp, amount, lowCut, highCut;

    Chamberlin<Stereo> lowCutFilter, highCutFilter; ///< each on the input
    Chamberlin<Stereo> bandHighCutFilter;           ///< on what the low cut lets through
    FeedbackGain left, right;
};

} // namespace Kivo::fx
