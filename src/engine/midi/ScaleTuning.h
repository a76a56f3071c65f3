/// Turns the lines of a Scala scale into a pitch for every MIDI note. Not for the audio thread.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace Kivo {

/// 128 pitches in semitones, with the scale's first degree on `rootNote`, which keeps its usual
/// pitch. Empty for a scale without pitches, which stands for equal temperament. Fails on a ratio
/// that is not positive and on a pitch that is not finite.
Result<std::vector<float>> pitchesFromScale(const juce::StringArray& lines, int rootNote);

} // namespace Kivo
