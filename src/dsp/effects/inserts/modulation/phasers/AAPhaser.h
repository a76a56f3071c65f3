/// The insert "analog phaser": the all-pass core with its controls as shares of their ranges.
/// Threads as `InsertEffect`.
#pragma once

#include "dsp/effects/inserts/InsertEffect.h"
#include "dsp/effects/inserts/modulation/phasers/CAAPh_Kivo.h"

namespace Kivo::fx {

enum class AAPhaserParam {
    dry,
    wet,
    mix,
    preFilter,
    stages,
    lowerFrequency,
    upperFrequency,
    lfo,
    feedback,
    phase,
    count
};

class AAPhaser final : public InsertEffect<AAPhaserParam> {
public:
    AAPhaser();

    void reset() override;
    void setSampleRate(float rate) override;

    /// Read by the editor's display.
    const CAAPh_Kivo& getCore() const { return core; }

private:
    void update() override;
    void render(StereoBlock block) override { core.process(block); }

    CAAPh_Kivo core{referenceRate};
};

} // namespace Kivo::fx
