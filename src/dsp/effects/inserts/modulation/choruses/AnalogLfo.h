/// The slow oscillators of the analog-modelled chorus and ensembles: a 32-bit phase, shaped once
/// per control interval and ramped in between. Audio thread.
#pragma once

#include "dsp/core/Maths.h"

#include <bit>
#include <cstdint>

namespace Kivo::analogLfo {

/// 2^32 is one cycle.
using Phase = uint32_t;

inline constexpr double cycle = 4294967296.0;

/// Phase steps per sample; rates of half the sample rate and above wrap round.
inline Phase increment(float hertz, float invSampleRate) {
    return Phase(int64_t(double(hertz) * double(invSampleRate) * cycle));
}

inline Phase fromDegrees(float degrees) {
    constexpr double stepsPerDegree = 11930465.0; // 2^32 / 360
    return Phase(int64_t(stepsPerDegree * double(degrees)));
}

inline Phase fromCycles(double cycles) {
    return Phase(int64_t(cycles * cycle));
}

/// A rounded triangle within -0.25..0.25; four times it is close to a sine.
inline float shape(Phase phase) {
    const float saw = std::bit_cast<float>((phase >> 9) | 0x40000000u) - 3.0f;
    return saw * (1.0f - std::abs(saw));
}

} // namespace Kivo::analogLfo
