/// Takes DC and rumble out of the mix: four first-order high-passes at 4.8 Hz. Audio thread.
#pragma once

#include "dsp/core/IEffect.h"

#include <array>

namespace Kivo::fx {

/// It has no parameters, and runs on through a reset so that none can make it click.
class CutSubsonic final : public IEffect {
public:
    void setParameter(ParamIndex, float) override {}
    float getParameter(ParamIndex) const override { return 0.0f; }

    /// The sound passes unchanged until the rate is known.
    void setSampleRate(float rate) override;
    void process(StereoBlock block) override;
    /// Forgets the sound so far, for an owner that stops the sound at the same moment.
    void clear() {
        lowPasses = {};
        atRest = true;
    }

private:
    std::array<Stereo, 4> lowPasses{};
    bool atRest = true;
};

} // namespace Kivo::fx
