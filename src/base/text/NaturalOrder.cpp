/*
 * Orders names by walking both at once: white space is skipped, digit runs are weighed as numbers,
 * other characters are matched without case. A full tie falls to a second comparison that sees the
 * white space. Both public comparisons share this path and differ in what they take for white
 * space.
 */
#include "base/text/NaturalOrder.h"

#include "base/text/Text.h"

#include <algorithm>
#include <compare>

namespace Kivo {
namespace {

using CharTest = bool (*)(char);

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Cuts the leading characters that pass the test off the text, and returns them.
std::string_view takeWhile(std::string_view& text, CharTest passes) {
    const auto run = text.substr(0, size_t(std::ranges::find_if_not(text, passes) - text.begin()));
    text.remove_prefix(run.size());
    return run;
}

// Nothing is converted, so digit runs of any length work, but neither may be empty. The longer run
// is larger: "10" beats "9". With a leading zero the digits compare from the left, so "05" comes
// before "5".
std::strong_ordering compareNumbers(std::string_view a, std::string_view b) {
    const bool isFraction = a.front() == '0' || b.front() == '0';
    return isFraction || a.size() == b.size() ? a <=> b : a.size() <=> b.size();
}

std::strong_ordering compareSkipping(CharTest isSpace, std::string_view a, std::string_view b) {
    const auto firstOf = [](std::string_view text) {
        // The signed cast puts bytes from 0x80 up below zero, so they sort before ASCII and before
        // the end of a text, which counts as 0.
        return static_cast<signed char>(text.empty() ? '\0' : toUpperAscii(text.front()));
    };

    for (;;) {
        takeWhile(a, isSpace);
        takeWhile(b, isSpace);
        if (isDigit(firstOf(a)) && isDigit(firstOf(b))) {
            if (const auto order = compareNumbers(takeWhile(a, isDigit), takeWhile(b, isDigit));
                order != 0)
                return order;
        } else if (firstOf(a) != firstOf(b) || a.empty() || b.empty()) {
            // Texts that end together are equal here. The empty checks also stop a zero byte,
            // which looks like an end, from leading to a cut from an empty text.
            return firstOf(a) <=> firstOf(b);
        } else {
            a.remove_prefix(1);
            b.remove_prefix(1);
        }
    }
}

std::strong_ordering compareIgnoringCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return static_cast<unsigned char>(toLowerAscii(c)); };
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](char x, char y) { return fold(x) <=> fold(y); });
}

int compare(CharTest isSpace, std::string_view a, std::string_view b) {
    // "Pad 2" and "Pad2" tie here; the space then puts "Pad 2" first.
    auto order = compareSkipping(isSpace, a, b);
    if (order == 0)
        order = compareIgnoringCase(a, b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

int compareNatural(std::string_view a, std::string_view b) {
    return compare(isAsciiSpace, a, b);
}

int compareSampleNames(std::string_view a, std::string_view b) {
    return compare([](char c) { return c == ' '; }, a, b);
}

std::string formatGroupedNumber(int64_t value, char separator) {
    constexpr int groupSize = 3;
    auto text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Going from the right keeps the positions still to come valid; the bound keeps a separator
    // from following the sign: -123456 gives "-123,456".
    for (int at = int(text.size()) - groupSize; at > firstDigit; at -= groupSize)
        text.insert(size_t(at), 1, separator);
    return text;
}

} // namespace Kivo
