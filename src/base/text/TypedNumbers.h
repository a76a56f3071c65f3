/// Numbers as people type them into value fields: the one reading that every typed value of the
/// editor and the host goes through. Any thread; it allocates.
#pragma once

#include <juce_core/juce_core.h>

#include <limits>
#include <optional>

namespace Kivo {

struct TypedNumber {
    double value;
    juce::String unit; ///< what follows the number, trimmed: "ms", "%", "dB", or empty
};

/// Blanks around the text, a leading "+", a decimal comma in a text that holds no point ("1,5"),
/// an exponent ("1e3") and a unit after the number ("250 ms") are all read. None when the text
/// does not start with a finite number.
std::optional<TypedNumber> readTypedNumber(const juce::String& text);

/// Seconds: a number followed by "ms" is in milliseconds, any other in seconds.
std::optional<double> readTypedSeconds(const juce::String& text);

/// What a text-to-value function returns for a text that it cannot read; the controls then keep
/// their value.
inline constexpr double unreadableValue = std::numeric_limits<double>::quiet_NaN();

/// The number's value, whatever its unit, or `unreadableValue`.
double typedValue(const juce::String& text);

} // namespace Kivo
