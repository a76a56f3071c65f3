/// Small texts that the editor shows about the engine. Not for the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace OSHelpers {

/// Seconds that a time control lasts at its top value, 127: the layer's envelopes run to 15 s.
inline constexpr double longestTimeSeconds = 15.0;

/// A time control's value, 0..127, as "971 ms" or "1.9 s"; `longest` is the time at 127.
juce::String getTimeText(double value, double longest = longestTimeSeconds);

/// The value nearest to a time in seconds, or in milliseconds when the text ends in "ms".
double parseTimeText(const juce::String& text, double longest = longestTimeSeconds);

/// "12MB" or, with a space as separator, "1.5 GB"; "---" for nothing.
juce::String formatMemorySize(uint64_t bytes, const juce::String& separator);

} // namespace OSHelpers
