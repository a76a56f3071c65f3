/// What the readers of colours, rules and gradients share. For any thread but the audio thread.
#pragma once

#include "base/Logging.h"

#include <cmath>

namespace Kivo::SkinText {

inline void report(const juce::String& fault) {
    Logging::log(fault, LogLevel::error);
}

/// In double quotes, even when it is empty or has some already.
inline juce::String inQuotes(const juce::String& text) {
    return "\"" + text + "\"";
}

inline juce::String before(const juce::String& text, juce::StringRef mark) {
    return text.upToFirstOccurrenceOf(mark, false, false);
}

/// Empty when the mark is missing.
inline juce::String after(const juce::String& text, juce::StringRef mark) {
    return text.fromFirstOccurrenceOf(mark, false, false);
}

/// From the first "(" to the last ")", or to the end.
inline juce::String argumentsOf(const juce::String& call) {
    return after(call, "(").upToLastOccurrenceOf(")", false, false);
}

/// Trims the pieces and drops the empty ones.
inline juce::StringArray split(const juce::String& text, juce::StringRef separators,
                               juce::StringRef quotes = {}) {
    juce::StringArray pieces;
    for (const auto& piece : juce::StringArray::fromTokens(text, separators, quotes))
        if (piece.containsNonWhitespaceChars())
            pieces.add(piece.trim());
    return pieces;
}

/// The number that a text starts with, or 0.
inline float number(const juce::String& text) {
    const float value = text.getFloatValue();
    return std::isfinite(value) ? value : 0.0f;
}

inline float clampToUnit(float value) {
    return juce::jlimit(0.0f, 1.0f, value);
}

/// "40" and "40%" both give 0.4.
inline float percentage(const juce::String& text) {
    return number(text) / 100.0f;
}

} // namespace Kivo::SkinText
