/// What the 0..1 rate control of a modulator means, free-running or in time with the host.
/// Any thread.
#pragma once

#include "dsp/core/Maths.h"

#include <span>

namespace Kivo {

/// From one cycle in 40 seconds to 100 Hz.
constexpr float freeRateHz(float rate) {
    return rate * rate * 99.975f + 0.025f;
}

/// The cycle length in whole notes that the control picks from a table of model/tables/TempoSync.h.
constexpr float syncedLength(std::span<const float> lengths, float rate) {
    return lengths[size_t((float(lengths.size()) - 0.01f) * clamp01(rate))];
}

constexpr double syncedRateHz(std::span<const float> lengths, float rate, double tempo) {
    constexpr double secondsPerWholeNoteAtOneBpm = 240.0;
    return tempo / (secondsPerWholeNoteAtOneBpm * syncedLength(lengths, rate));
}

} // namespace Kivo
