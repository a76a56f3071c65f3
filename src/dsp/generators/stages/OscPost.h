/// The waveshaper after every generator: lopsided saturation, one fold, then a DC blocker.
/// Audio thread; a display may use one of its own.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/core/stages/OnePole.h"

namespace Kivo {

/// In place; accepts mono.
void removeDc(StereoBlock block, DcBlocker<Stereo>& blocker);

/// The stage of one voice.
class CFilter_OscPost {
public:
    static constexpr float dcCornerHz = 10.0f;

    void noteOn(float sampleRate) { dcBlocker = {dcCornerHz, sampleRate}; }

    /// In place; accepts mono. Both amounts act from 0 to 1, and at 0 they cost nothing.
    void process(StereoBlock block, float asymmetry, float fold) {
        if (asymmetry > 0.0f || fold > 0.0f)
            shape(block, clamp01(asymmetry), clamp01(fold));
    }

private:
    void shape(StereoBlock block, float asymmetry, float fold);

    DcBlocker<Stereo> dcBlocker;
};

} // namespace Kivo
