/*
 * Converts between the numbers that effect controls store and the texts they show, and picks
 * modes, list items and column counts from such numbers. Values are clamped or wrapped before they
 * index a table, so a value out of range shows the nearest entry or wraps. Where text can be
 * typed, the reverse function inverts the same formula with the same constants, so both of a pair
 * must change together.
 */
#include "ui/parts/effects/ValueTexts.h"

#include "base/text/TypedNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
        // The 18 names share the range evenly: 64 gives 64 / 127 * 17.99 = 9.07, so entry 9, "1/4
        // T". At 127 the margin gives 17.99 instead of 18, which would lie past the end.
        const auto index = size_t(std::floor(v / maxValue * (count - lastEntryMargin)));
        return bucketNoteLengths[std::min(index, bucketNoteLengths.size() - 1)];
    }
    // Linear: 0 gives 10 ms, 64 gives "508 ms" and 127 just reaches "1.0 s".
    const double seconds = v * secondsPerStep + shortestSeconds;
    if (seconds < 1.0)
        return juce::String(int(std::floor(seconds * 1000.0))) + " ms";
    return juce::String(seconds, 1) + " s";
}

namespace {

/// Typed text as seconds: a number followed by "ms" is in milliseconds, any other in seconds.
double secondsOfText(const juce::String& text) {
    return Kivo::readTypedSeconds(text).value_or(Kivo::unreadableValue);
}

/// The index of the name in the list, the text compared without spaces and case; none when absent.
template <class Names>
std::optional<size_t> indexOfName(const Names& names, const juce::String& text) {
    // Spaces are dropped on both sides, so "1/4t" finds "1/4 T". The first match wins where a list
    // repeats a name.
    const auto typed = text.removeCharacters(" \t");
    for (size_t i = 0; i < names.size(); ++i)
        if (typed.equalsIgnoreCase(juce::String(names[i]).removeCharacters(" ")))
            return i;
    return std::nullopt;
}

} // namespace

double getBucketDelayTimeFromText(const juce::String& text, bool synced) {
    if (synced) {
        // The value that lies in the middle of the stretch showing that name.
        const auto index = indexOfName(bucketNoteLengths, text);
        if (!index)
            return Kivo::unreadableValue;
        const double count = double(bucketNoteLengths.size()) - lastEntryMargin;
        // Each name covers about 7.06 steps, so rounding the middle up stays within its stretch.
        // "1/4 T", entry 9, gives 9.5 * 127 / 17.99 = 67.06, so 68, which shows as "1/4 T" again.
        return std::clamp(std::ceil((double(*index) + 0.5) * maxValue / count), 0.0, maxValue);
    }
    return std::clamp((secondsOfText(text) - shortestSeconds) / secondsPerStep, 0.0, maxValue);
}

namespace {

// Three rows of eight: straight, triplet and dotted, each led by an empty entry, so 13 is "1/4T".
constexpr std::array<const char*, numFollowerDelays> followerDelays{
    "---", "1/64",  "1/32",  "1/16",  "1/8",  "1/4",  "1/2",  "1/1",
    "---", "1/64T", "1/32T", "1/16T", "1/8T", "1/4T", "1/2T", "1/1T",
    "---", "1/64D", "1/32D", "1/16D", "1/8D", "1/4D", "1/2D", "1/1D"};

/// Milliseconds per squared step, so that 127 reaches two seconds.
constexpr double followerMsPerStepSquared = 0.12393825;

} // namespace

juce::String getFollowerTimeText(double value) {
    const double v = std::clamp(value, 0.0, maxValue);
    // The square gives short times the finer steps: 64 gives 508 ms, about a quarter of the range,
    // and 127 gives 2.0 s.
    const double ms = v * v * followerMsPerStepSquared + 1.0;
    if (ms < 1000.0)
        return juce::String(int(std::floor(ms))) + " ms";
    return juce::String(ms * 0.001, 1) + " s";
}

double getFollowerTimeFromText(const juce::String& text) {
    const double ms = secondsOfText(text) * 1000.0;
    // Times below 1 ms become 0 before the root, which a negative number would turn into NaN.
    return std::clamp(std::sqrt(std::max(ms - 1.0, 0.0) / followerMsPerStepSquared), 0.0, maxValue);
}

juce::String getFollowerDelayText(double value) {
    const int index = std::clamp(int(std::floor(value)), 0, numFollowerDelays - 1);
    return followerDelays[size_t(index)];
}

double getFollowerDelayFromText(const juce::String& text) {
    // "---" stands at 0, 8 and 16; typed, it finds the first, so 8 and 16 come back as 0.
    const auto index = indexOfName(followerDelays, text);
    return index ? double(*index) : Kivo::unreadableValue;
}

juce::String getTenthsDecibelText(double tenths) {
    const double decibels = std::round(tenths) * 0.1;
    // Only the plus sign is added here; a negative number brings its own minus: 35 gives "+3.5
    // db", -240 gives "-24.0 db".
    return (tenths > 0.0 ? "+" : "") + juce::String(decibels, 1) + " db";
}

double getTenthsDecibelFromText(const juce::String& text) {
    return Kivo::typedValue(text) * 10.0;
}

juce::String getToolGainText(int value) {
    const double factor = 1.0 + double(value) / 127.0;
    // The factor is squared before it becomes decibels: 127 gives 2 * 2 = 4, so "12.0dB", and -64
    // gives "-12.2dB". At -127 the power is 0, which has no logarithm; -126 still reads "-84.2dB".
    const double power = factor * factor;
    constexpr double silentDecibels = -100.0;
    if (power > 0.0) {
        const double decibels = 20.0 * std::log10(power);
        if (decibels > silentDecibels)
            return juce::String(decibels, 1) + "dB";
    }
    return "-INF dB";
}

WahMode getWahMode(int value) {
    // Three modes spread over the byte's 0..127: 2.99 / 127 per step keeps 127 below 3.
    constexpr double modesPerStep = 0.023543308;
    // The cast cuts off the fraction: 0..42 give mode 0, 43..84 mode 1 and 85..127 mode 2. The
    // clamp catches values outside the byte's range.
    return WahMode(std::clamp(int(double(value) * modesPerStep), 0, 2));
}

int getNextItem(int selected, int count) {
    if (count <= 0)
        return -1;
    // -1 leads to the first item, and so do the last item and any index out of range.
    return selected >= -1 && selected + 1 < count ? selected + 1 : 0;
}

int getPreviousItem(int selected, int count) {
    if (count <= 0)
        return -1;
    // Both 0 and -1 lead to the last item, as does an index beyond the list.
    return selected >= 1 && selected <= count ? selected - 1 : count - 1;
}

int getImpulseListColumns(int count) {
    constexpr double namesPerColumn = 32.0;
    // `nearbyint` follows the current rounding mode, by default half to even: 48 names give 1.5,
    // so 2 columns, and 80 give 2.5, also 2.
    return std::max(1, int(std::nearbyint(double(count) / namesPerColumn)));
}

const juce::StringArray& getTranceGateSpeedNames() {
    // Built at the first call and kept, so the returned reference stays valid. The three rows of
    // seven are straight, triplet and dotted: index 10 is "1/8T".
    static const juce::StringArray names{"1/64",  "1/32",  "1/16",  "1/8",  "1/4",  "1/2",  "1/1",
                                         "1/64T", "1/32T", "1/16T", "1/8T", "1/4T", "1/2T", "1/1T",
                                         "1/64D", "1/32D", "1/16D", "1/8D", "1/4D", "1/2D", "1/1D"};
    return names;
}

const juce::StringArray& getTranceGateDelayNames() {
    static const juce::StringArray names{"off", "1/16", "1/8", "1/4", "1/2",
                                         "1/1", "2/1",  "3/1", "4/1"};
    return names;
}
