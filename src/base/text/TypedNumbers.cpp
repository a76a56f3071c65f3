#include "base/text/TypedNumbers.h"

#include <cmath>

namespace Kivo {

std::optional<TypedNumber> readTypedNumber(const juce::String& text) {
    auto typed = text.trim();
    if (typed.startsWithChar('+'))
        typed = typed.substring(1).trimStart();
    if (typed.containsChar(',') && !typed.containsChar('.'))
        typed = typed.replaceCharacter(',', '.');

    // A sign, then a digit, or a point and a digit: "inf", "nan" and "-" alone are no numbers.
    auto digits = typed.getCharPointer();
    if (*digits == '-')
        ++digits;
    const bool startsWithDigit = juce::CharacterFunctions::isDigit(*digits) ||
                                 (*digits == '.' && juce::CharacterFunctions::isDigit(digits[1]));
    if (!startsWithDigit)
        return std::nullopt;

    // The framework's reading, which follows no locale, takes the exponent too.
    auto end = typed.getCharPointer();
    const double value = juce::CharacterFunctions::readDoubleValue(end);
    if (!std::isfinite(value))
        return std::nullopt;
    return TypedNumber{value, juce::String(end).trim()};
}

std::optional<double> readTypedSeconds(const juce::String& text) {
    const auto number = readTypedNumber(text);
    if (!number)
        return std::nullopt;
    constexpr double millisecondsPerSecond = 1000.0;
    return number->unit.startsWithIgnoreCase("ms") ? number->value / millisecondsPerSecond
                                                   : number->value;
}

double typedValue(const juce::String& text) {
    const auto number = readTypedNumber(text);
    return number ? number->value : unreadableValue;
}

} // namespace Kivo
