/*
 * Turns control values and byte counts into short display text, and typed times back into control
 * values. The two time functions are inverses apart from rounding, and must be given the same
 * longest time.
 */
#include "engine/Readouts.h"

#include "base/text/TypedNumbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace OSHelpers {
namespace {

/// A time control rises with the cube of its value.
constexpr double topValue = 127.0;

constexpr uint64_t kilobyte = 1 << 10, megabyte = 1 << 20, gigabyte = 1 << 30;

struct MemoryFormat {
    uint64_t from, unit; ///< bytes
    int decimals;
    const char* suffix;
};

constexpr MemoryFormat memoryFormats[] = {{gigabyte, gigabyte, 1, "GB"},
                                          {10 * megabyte, megabyte, 0, "MB"},
                                          {megabyte, megabyte, 1, "MB"},
                                          {1, kilobyte, 0, "KB"}};

} // namespace

juce::String getTimeText(double value, double longest) {
    // With a longest time of 4 s, the value 63.5 is half the range, and its cube gives an eighth:
    // 0.5 s, shown as 500 ms. Fractions of a millisecond are cut off.
    const double seconds = longest * std::pow(value / topValue, 3);
    return seconds < 1.0 ? fmt::format("{} ms", static_cast<int>(seconds * 1000.0))
                         : fmt::format("{:.1f} s", seconds);
}

double parseTimeText(const juce::String& text, double longest) {
    const auto typed = Kivo::readTypedSeconds(text);
    if (!typed)
        return Kivo::unreadableValue;
    const double seconds = *typed;
    // The cube root undoes the curve: 0.5 s out of 4 s gives 63.5, rounded to 64. Times beyond the
    // longest stop at 127, and zero or less gives 0.
    return seconds > 0.0 ? std::round(std::min(topValue, topValue * std::cbrt(seconds / longest)))
                         : 0.0;
}

juce::String formatMemorySize(uint64_t bytes, const juce::String& separator) {
    // The first row that fits wins, so the table must run from large to small. 5 MB falls to the
    // third row and loses its ".0"; zero bytes fit no row and give the dashes.
    for (const auto& format : memoryFormats) {
        if (bytes < format.from)
            continue;
        const float amount = static_cast<float>(bytes) / static_cast<float>(format.unit);
        return juce::String(fmt::format("{:.{}f}", amount, format.decimals)).replace(".0", "") +
               separator + format.suffix;
    }
    return "---";
}

} // namespace OSHelpers
