/// Plain-text helpers that ignore the host's locale. Those that return no string never allocate.
#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace Kivo {

constexpr char toLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, toLowerAscii, toLowerAscii);
}

constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return equalsIgnoringCase(text.substr(0, start.size()), start);
}

constexpr bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           equalsIgnoringCase(text.substr(text.size() - end.size()), end);
}

constexpr bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return part.empty() || !std::ranges::search(text, part, {}, toLowerAscii, toLowerAscii).empty();
}

/// In one pass and in exact case. `from` is not empty.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string toLowerCase(std::string_view text);

/// "hELLO wORLD" gives "Hello World". Only A to Z change.
std::string toTitleCase(std::string_view text);

std::string toForwardSlashes(std::string_view path);

/// The number of characters before the terminator, at most `limit`; 0 for a null pointer.
size_t stringLength(const char* text, size_t limit);

/// Fills a fixed field with as much of the text as fits before a terminator, and zeros behind it.
/// The text may lie in the field itself.
void copyString(std::span<char> field, std::string_view text);

/// Strict: no overlong forms, no surrogates, nothing above U+10FFFF, no character cut short.
bool isValidUtf8(std::string_view bytes);

/// Outside bytes as text, up to the first zero: UTF-8 when they are valid as such, else Latin-1.
juce::String decodeText(std::string_view bytes);

/// The UTF-8 bytes of a string, for as long as that string lives unchanged.
inline std::string_view utf8View(const juce::String& text) {
    return text.toRawUTF8();
}

} // namespace Kivo
