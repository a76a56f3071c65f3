/// How the kit's level meters turn a gain into the share of a bar that lights, and the clock they
/// fall by. Pure functions, for the message thread.
#pragma once

namespace Kivo::MeterScale {

inline constexpr float floorDecibels = -100.0f; ///< what silence reads
inline constexpr float rangeDecibels = 60.0f;   ///< from an empty to a full bar

/// A linear gain in decibels, never below the floor.
float decibelsOf(float gain);

/// 0 at -60 dB and below, 1 at 0 dB and above, linear in decibels between.
float proportionOf(float gain);

/// Gives the upper part of the scale more room: (v + v²) / 2.
inline float shaped(float proportion) {
    return 0.5f * proportion + 0.5f * proportion * proportion;
}

/// Seconds of the process's high-resolution counter.
double now();

/// What the meters read the time from; tests hand in their own.
using Clock = double (*)();

} // namespace Kivo::MeterScale
