/*
 * Turns dial positions into the texts shown beside them, and typed decibels back into stored
 * tenths. The time and delay functions first clamp their input, then either pick an entry from a
 * fixed list or scale to a time, with milliseconds below one second and seconds with one decimal
 * from there on.
 */
#include "ui/pages/effects/ValueTexts.h"

#include <array>
#include <cmath>

namespace {

/// Straight, triplet and dotted lengths, as the bucket delay's synced time steps through them.
constexpr std::array bucketNoteLengths{"1/32",   "1/16",   "1/8",   "1/4",   "1/2",   "1/1",
                                       "1/32 T", "1/16 T", "1/8 T", "1/4 T", "1/2 T", "1/1 T",
                                       "1/32 D", "1/16 D", "1/8 D", "1/4 D", "1/2 D", "1/1 D"};

constexpr double maxValue = 127.0;
/// Keeps the top value inside the list.
constexpr double lastEntryMargin = 0.01;
constexpr double shortestSeconds = 0.01, secondsPerStep = 0.0077952757;

} // namespace

juce::String getBucketDelayTimeText(double value, bool synced) {
    const double v = std::clamp(value, 0.0, maxValue);
    if (synced) {
        const double count = double(bucketNoteLengths.size());
        // Divides the travel evenly among the 18 lengths. At 64, 64 / 127 * 17.99 is 9.07, so
        // entry 9, "1/4 T"; at 127 the margin gives 17.99 and so entry 17, where a full 18 would
        // lie past the end.
        const auto index = size_t(std::floor(v / maxValue * (count - lastEntryMargin)));
        return bucketNoteLengths[std::min(index, bucketNoteLengths.size() - 1)];
    }
    // Linear: 0 gives 10 ms, 64 gives 508 ms and 127 just reaches "1.0 s".
    const double seconds = v * secondsPerStep + shortestSeconds;
    if (seconds < 1.0)
        return juce::String(int(std::floor(seconds * 1000.0))) + " ms";
    return juce::String(seconds, 1) + " s";
}

namespace {

// Three rows of eight, so indices 0, 8 and 16 all read "---" and 12 reads "1/8T". A list shorter
// than the count would still compile and leave null pointers at its end.
constexpr std::array<const char*, numFollowerDelays> followerDelays{
    "---", "1/64",  "1/32",  "1/16",  "1/8",  "1/4",  "1/2",  "1/1",
    "---", "1/64T", "1/32T", "1/16T", "1/8T", "1/4T", "1/2T", "1/1T",
    "---", "1/64D", "1/32D", "1/16D", "1/8D", "1/4D", "1/2D", "1/1D"};

/// Milliseconds per squared step, so that 127 reaches two seconds.
constexpr double followerMsPerStepSquared = 0.12393825;

} // namespace

juce::String getFollowerTimeText(double value) {
    const double v = std::clamp(value, 0.0, maxValue);
    // Squaring gives the short times more of the dial: 0 is 1 ms, 64 is 508 ms and 90 is already
    // "1.0 s".
    const double ms = v * v * followerMsPerStepSquared + 1.0;
    if (ms < 1000.0)
        return juce::String(int(std::floor(ms))) + " ms";
    return juce::String(ms * 0.001, 1) + " s";
}

juce::String getFollowerDelayText(double value) {
    const int index = std::clamp(int(std::floor(value)), 0, numFollowerDelays - 1);
    return followerDelays[size_t(index)];
}

juce::String getTenthsDecibelText(double tenths) {
    // Rounds to whole tenths first, so 35 becomes 3.5. Only the plus sign is added by hand, as a
    // negative number brings its own.
    const double decibels = std::round(tenths) * 0.1;
    return (tenths > 0.0 ? "+" : "") + juce::String(decibels, 1) + " db";
}

double getTenthsDecibelFromText(const juce::String& text) {
    // Dropping everything but signs, points and digits removes the unit: "-24.0 db" becomes -24.0
    // and returns -240. Text without a number returns 0.
    return text.retainCharacters("+-.0123456789").getDoubleValue() * 10.0;
}
