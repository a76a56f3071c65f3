/// How one control shares a signal between dry and wet, or between left and right. Any thread.
#pragma once

#include "dsp/core/Maths.h"
#include "dsp/core/StereoBlock.h"

namespace Kivo {

struct DryWet {
    float dry, wet;
};

/// Constant power for unrelated signals: both gains are -3 dB at 0.5.
constexpr DryWet equalPowerMix(float mix) {
    return {polyCos(mix * halfPi), polySin(mix * halfPi)};
}

/// Two mirrored parabolas: both gains are 0.75 at 0.5.
constexpr DryWet parabolicMix(float mix) {
    return {1.0f - mix * mix, (2.0f - mix) * mix};
}

/// The channel gains for a position from 0 (left) to 1 (right): -3 dB in the centre.
constexpr Stereo equalPowerPan(float position) {
    return {polyCos(position * halfPi), polySin(position * halfPi)};
}

/// The same law, raised so that the centre leaves the level alone.
constexpr Stereo unityCentrePan(float position) {
    return equalPowerPan(position) * sqrt2;
}

} // namespace Kivo
