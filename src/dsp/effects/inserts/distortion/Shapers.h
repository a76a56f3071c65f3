/// What the fuzzer and the tube have in common. Any thread.
#pragma once

#include "dsp/core/Maths.h"
#include "dsp/core/StereoBlock.h"

namespace Kivo::fx {

/// The corner of the high-pass that takes away the offset of lopsided clipping.
inline constexpr float clippingOffsetHz = 15.0f;

/// The "Low-Cut" and "High-Cut" controls: evenly in pitch from 16.3 Hz to 16.7 kHz.
inline float bandEdgeToHz(float value) {
    return fastPowf(10.0f, 3.0116718f * value + 1.2121875f);
}

/// Has unit slope at 0 and approaches 1 / `hardness`.
inline Stereo softClip(Stereo x, float hardness = 1.0f) {
    return x / (hardness * abs(x) + 1.0f);
}

} // namespace Kivo::fx
