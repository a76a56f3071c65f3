/*
 * Copies, converts and decodes text byte by byte; case changes touch ASCII letters alone. Decoding
 * rests on the UTF-8 check, which steps through the bytes one character at a time, guided by a
 * table of allowed first and second bytes. A single malformed character makes the whole text
 * Latin-1.
 */
#include "base/text/Text.h"

#include <cstring>

namespace Kivo {
namespace {

/// The well-formed UTF-8 sequences, by the range of their first and second byte.
struct Utf8Form {
    uint8_t firstLow, firstHigh;
    uint8_t secondLow, secondHigh;
    size_t length;
};

// The narrowed second bytes do the strict part: after 0xE0 and 0xF0 they rule out overlong forms,
// after 0xED surrogates, after 0xF4 code points above U+10FFFF. No row takes 0xC0 or 0xC1, which
// could only begin overlong forms.
constexpr Utf8Form multiByteForms[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

bool isContinuation(char c) {
    return (c & 0xC0) == 0x80;
}

/// The length of the character that the bytes start with; 0 when it is malformed.
size_t characterLength(std::string_view bytes) {
    const auto first = static_cast<uint8_t>(bytes.front());
    if (first < 0x80)
        return 1;

    for (const auto& form : multiByteForms) {
        // The size is tested before any later byte is read, so a character cut short at the end
        // matches no row and yields 0.
        if (first < form.firstLow || first > form.firstHigh || bytes.size() < form.length)
            continue;
        const auto second = static_cast<uint8_t>(bytes[1]);
        if (second >= form.secondLow && second <= form.secondHigh &&
            std::ranges::all_of(bytes.substr(2, form.length - 2), isContinuation))
            return form.length;
    }
    return 0;
}

} // namespace

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    // The search resumes behind the inserted text, so replacing "a" with "aa" comes to an end.
    for (auto at = result.find(from); at != std::string::npos;
         at = result.find(from, at + to.size()))
        result.replace(at, from.size(), to);
    return result;
}

std::string toLowerCase(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), toLowerAscii);
    return result;
}

std::string toTitleCase(std::string_view text) {
    std::string result(text);
    bool startsWord = true;
    for (auto& c : result) {
        c = startsWord ? toUpperAscii(c) : toLowerAscii(c);
        // Only white space starts a word: "drum-kit pad" gives "Drum-kit Pad".
        startsWord = isAsciiSpace(c);
    }
    return result;
}

std::string toForwardSlashes(std::string_view path) {
    std::string result(path);
    std::ranges::replace(result, '\\', '/');
    return result;
}

size_t stringLength(const char* text, size_t limit) {
    return text != nullptr ? strnlen(text, limit) : 0;
}

void copyString(std::span<char> field, std::string_view text) {
    // Without this, size() - 1 would wrap round to a huge length.
    if (field.empty())
        return;
    const auto length = stringLength(text.data(), std::min(text.size(), field.size() - 1));
    // A move, as text and field may overlap. The zeros come after it, since filling first could
    // wipe out the text.
    std::char_traits<char>::move(field.data(), text.data(), length);
    std::ranges::fill(field.subspan(length), '\0');
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto length = characterLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

juce::String decodeText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    if (isValidUtf8(bytes))
        return juce::String::fromUTF8(bytes.data(), static_cast<int>(bytes.size()));

    // Latin-1 is the first 256 code points.
    std::basic_string<juce::juce_wchar> codePoints;
    // Through uint8_t the byte 0xE9 becomes U+00E9; a signed char would give a negative value.
    for (const char c : bytes)
        codePoints.push_back(static_cast<uint8_t>(c));
    return juce::CharPointer_UTF32(codePoints.c_str());
}

} // namespace Kivo
