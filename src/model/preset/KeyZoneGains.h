#pragma once
/// How loud an oscillator is within and around its range of keys or velocities. Any thread.

#include "model/preset/Oscillator.h"

namespace Kivo {

/// 1 within the range, falling evenly over each fade so that the first value beyond it is 0.
constexpr float zoneGain(const FadedRange& range, int value) {
    const auto faded = [](int distance, int fade) {
        return distance > fade ? 0.0f : float(fade + 1 - distance) / float(fade + 1);
    };
    if (value < range.low)
        return faded(range.low - value, range.fadeIn);
    return value > range.high ? faded(value - range.high, range.fadeOut) : 1.0f;
}

/// The gain of every key or velocity, for displays.
constexpr auto computeKeyZoneGains(const FadedRange& range) {
    std::array<float, highestNote + 1> gains{};
    for (int value = 0; float& gain : gains)
        gain = zoneGain(range, value++);
    return gains;
}

} // namespace Kivo
