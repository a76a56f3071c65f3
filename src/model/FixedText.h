#pragma once
/// A text field of a stored record: a fixed number of bytes, zero-padded. Any thread, though
/// `toString` allocates.

#include "base/text/Text.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace Kivo {

/// A file may fill the field to its last byte, so readers never rely on a terminator. Writers
/// always leave one, and zero the rest so that equal texts are equal bytes.
template <std::size_t Size>
struct FixedText {
    std::array<char, Size> chars{};

    constexpr FixedText() = default;
    constexpr FixedText(const char* text) { assign(text); }

    /// Stores as much of the text as fits without splitting a UTF-8 character. The text may be
    /// a part of this field.
    constexpr void assign(std::string_view text) {
        std::array<char, Size> stored{};
        std::copy_n(text.begin(), fittingLength(text), stored.begin());
        chars = stored;
    }
    constexpr void assign(const char* text) { assign(std::string_view(text)); }
    void assign(const std::string& text) { assign(std::string_view(text)); }
    void assign(const juce::String& text) { assign(text.toRawUTF8()); }

    constexpr void clear() { chars = {}; }

    /// Shortens a text that a file has run up to the last byte.
    constexpr void terminate() {
        if (chars.back() != '\0')
            assign(view());
    }

    constexpr std::string_view view() const {
        return {chars.begin(), std::find(chars.begin(), chars.end(), '\0')};
    }
    juce::String toString() const { return decodeText(view()); }
    constexpr bool empty() const { return chars.front() == '\0'; }

    constexpr bool operator==(const FixedText& other) const { return view() == other.view(); }
    constexpr bool operator==(std::string_view text) const { return view() == text; }
    constexpr bool operator==(const char* text) const { return view() == text; }

private:
    static constexpr std::size_t fittingLength(std::string_view text) {
        if (text.size() < Size)
            return text.size();

        constexpr std::size_t longestCharacter = 4;
        for (std::size_t back = 1; back <= std::min(longestCharacter, Size); ++back)
            if (const bool startsCharacter = (text[Size - back] & 0xC0) != 0x80; startsCharacter)
                return Size - back;
        return Size - 1; // not UTF-8 at all
    }
};

} // namespace Kivo
