/// The gain of a feedback compressor, which listens to what it has already turned down. Audio
/// thread.
#pragma once

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo {

struct FeedbackGain {
    /// Per-sample factors; see `decayCoefficient`.
    struct Times {
        float attack = 0.0f, release = 0.0f;

        /// Divided by the threshold, this is the sensitivity that `follow` wants.
        float sensitivity() const { return (1.0f - release) / (1.0f - attack) + 1.0f; }
    };

    /// One step towards 1 - `sensitivity` x |`output`|, but not below `lowestTarget`.
    void follow(float output, float sensitivity, float lowestTarget, Times times) {
        constexpr float neverZero = 1e-10f;
        const float target = std::max(1.0f - std::abs(output) * sensitivity, lowestTarget);
        const float step = 1.0f - (target < gain ? times.attack : times.release);
        gain = limit(gain + (step * (target - gain) + neverZero), neverZero, 1.0f);
    }

    float gain = 1.0f;
};

} // namespace Kivo
