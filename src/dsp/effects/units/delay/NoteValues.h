/// The note lengths that tempo-synchronised delays choose from. Any thread.
#pragma once

#include "dsp/core/Maths.h"

#include <array>

namespace Kivo {

/// In whole notes: straight, triplet and dotted, each from 1/32 to 1/1.
inline constexpr std::array<float, 18> syncedNoteValues{
    1.0f / 32, 1.0f / 16, 1.0f / 8,  1.0f / 4, 1.0f / 2, 1.0f,     // straight
    1.0f / 48, 1.0f / 24, 1.0f / 12, 1.0f / 6, 1.0f / 3, 2.0f / 3, // triplet
    3.0f / 64, 3.0f / 32, 3.0f / 16, 3.0f / 8, 3.0f / 4, 3.0f / 2, // dotted
};

/// The length in seconds of the note that a 0..1 control picks, at a tempo in beats a minute.
inline double syncedSeconds(float value, float tempo) {
    constexpr float lastIndex = float(syncedNoteValues.size()) - 0.01f;
    constexpr double secondsOfWholeNoteAtOneBpm = 240.0;
    const auto index = size_t(lastIndex * clamp01(value));
    return syncedNoteValues[index] * secondsOfWholeNoteAtOneBpm / double(tempo);
}

/// Halves a time until it fits, as an echo an octave of tempo faster still falls on the beat.
/// A time that is not finite, as at a tempo of 0, becomes the longest.
inline double halvedToFit(double time, double longest) {
    if (!(time <= longest * 0x1p30))
        return longest;
    while (time > longest)
        time *= 0.5;
    return time;
}

} // namespace Kivo
