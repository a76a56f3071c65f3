/// Proposes a sustain loop for a sound that has none: between two upward zero crossings of like
/// loudness whose neighbourhoods look alike, preferring loops that end early. Any thread but the
/// audio thread.
#pragma once

#include "samples/analysis/Analysis.h"

namespace OSHelpers::Samples {

/// Frames of the analysed audio; the end is the frame after the last one.
struct LoopPoints {
    int start = -1, end = -1; ///< -1 when there is none
    bool operator==(const LoopPoints&) const = default;
};

/// The loop starts at or behind `attack` (0..1) of the audio and lasts at least a fifth of it, or
/// a second when that is shorter. When no pair of crossings qualifies, the whole audio; none for
/// audio below -60 dB. A stop through `progress` gives none.
LoopPoints findLoopPoints(const juce::AudioBuffer<float>& audio, float attack,
                          const ProgressFunction& progress = {});

} // namespace OSHelpers::Samples
