/// Small texts that the editor shows about the engine. Not for the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace OSHelpers {

/// A time control's value, 0..127, as "971 ms" or "1.9 s".
juce::String getTimeText(double value);

/// The value nearest to a time in seconds, or in milliseconds when the text ends in "ms".
double parseTimeText(const juce::String& text);

/// "12MB" or, with a space as separator, "1.5 GB"; "---" for nothing.
juce::String formatMemorySize(uint64_t bytes, const juce::String& separator);

} // namespace OSHelpers
