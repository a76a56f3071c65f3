/// Counts and times as people read them. Not for the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Kivo {

/// The value scaled by powers of `base` and cut, not rounded, after `decimals` digits:
/// "999 ", "1.2 k", "2.5 m".
juce::String formatCount(int64_t value, int64_t base, int decimals, bool dropZeroFraction);

/// "3 days ago", "in 2 hours 5 minutes", "just now"; "27h15min ago" when abbreviated; "never" for a
/// time that was never set.
juce::String getRelativeTimeString(juce::Time time, juce::Time reference, bool abbreviated);

} // namespace Kivo
