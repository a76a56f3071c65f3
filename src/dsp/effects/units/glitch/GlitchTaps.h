/// What the glitch shows of itself: the audio thread writes it after each block, and an editor
/// reads it without a lock and takes the key's requests.
#pragma once

#include "dsp/core/Relaxed.h"

namespace Kivo::fx {

struct GlitchTaps {
    static constexpr int noRequest = -1;

    /// The pattern that a key of the key mode switched to since an editor last took it, and none
    /// from then on.
    int takeRequest() { return requested.exchange(noRequest); }

    Relaxed<bool> playing = false; ///< a pattern plays, in a glitch that is on
    Relaxed<int> pattern = 0;      ///< which one
    Relaxed<float> phase = 0.0f;   ///< where it is, 0..1
    Relaxed<int> requested = noRequest;
};

} // namespace Kivo::fx
