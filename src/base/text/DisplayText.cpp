/*
 * Turns counts and points in time into short text. A count is scaled down step by step until a
 * unit suits it, then written with a digit too many and trimmed. A time becomes a signed distance
 * from the reference: its size picks the pair of units, its sign the wording around them.
 */
#include "base/text/DisplayText.h"

#include <fmt/format.h>

#include <cmath>

namespace Kivo {
namespace {

struct TimeUnit {
    int64_t seconds;
    const char* name;
    const char* abbreviation;
};

constexpr TimeUnit second{1, "second", "s"};
constexpr TimeUnit minute{60, "minute", "min"};
constexpr TimeUnit hour{60 * minute.seconds, "hour", "h"};
constexpr TimeUnit day{24 * hour.seconds, "day", "d"};
constexpr TimeUnit month{30 * day.seconds, "month", "m"};
constexpr TimeUnit year{365 * day.seconds, "year", "y"};

constexpr int64_t justNowSeconds = 9;

/// A span is told in its largest unit and the one below; up to two days it is still told in hours.
std::vector<TimeUnit> unitsFor(int64_t seconds) {
    // What is left below the smaller unit is dropped: 400 days are 1 year and 35 days, told as "1
    // year 1 month".
    if (seconds >= year.seconds)
        return {year, month};
    if (seconds >= 2 * day.seconds)
        return {month, day};
    if (seconds >= minute.seconds)
        return {hour, minute};
    return {second};
}

juce::String describeSpan(int64_t seconds, bool abbreviated) {
    std::string text;
    for (const auto& unit : unitsFor(seconds)) {
        const auto count = seconds / unit.seconds;
        seconds %= unit.seconds;
        if (count > 0)
            text += abbreviated ? fmt::format("{}{}", count, unit.abbreviation)
                                : fmt::format(" {} {}{}", count, unit.name, count == 1 ? "" : "s");
    }
    return juce::String(text).trim();
}

} // namespace

juce::String formatCount(int64_t value, int64_t base, int decimals, bool dropZeroFraction) {
    constexpr const char* units[] = {" ", " k", " m"};
    const auto step = static_cast<double>(base);
    // Times the reciprocal, not divided: the cut decimal follows that product (3195 is 3.2 k).
    const double perStep = 1.0 / step;
    // Converted first, because the magnitude of the lowest int64_t does not fit its own type.
    auto scaled = std::abs(static_cast<double>(value));
    size_t unit = 0;
    // The last unit has no upper end: at base 1000, 2500000000 becomes 2500 m.
    for (; scaled >= step && unit + 1 < std::size(units); ++unit)
        scaled *= perStep;

    // With one decimal asked for, 1250 at base 1000 is written "1.25" and loses its last digit:
    // "1.2 k".
    auto digits = fmt::format("{:.{}f}", scaled, std::max(decimals, 0) + 1);
    digits.pop_back();
    const juce::String text((value < 0 ? "-" : "") + digits + units[unit]);
    return dropZeroFraction ? text.replace(".0 ", " ") : text;
}

juce::String getRelativeTimeString(juce::Time time, juce::Time reference, bool abbreviated) {
    if (time == juce::Time())
        return "never";

    const auto ahead = (time - reference).inSeconds();
    const auto seconds = static_cast<int64_t>(std::abs(ahead));
    // The margin covers the past alone: 5 seconds ago is "just now", 5 seconds ahead is "in 5
    // seconds".
    if (seconds == 0 || (ahead < 0 && seconds <= justNowSeconds))
        return "just now";
    const auto span = describeSpan(seconds, abbreviated);
    return ahead < 0 ? span + " ago" : "in " + span;
}

} // namespace Kivo
