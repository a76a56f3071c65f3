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
        const auto index = size_t(std::floor(v / maxValue * (count - lastEntryMargin)));
        return bucketNoteLengths[std::min(index, bucketNoteLengths.size() - 1)];
    }
    const double seconds = v * secondsPerStep + shortestSeconds;
    if (seconds < 1.0)
        return juce::String(int(std::floor(seconds * 1000.0))) + " ms";
    return juce::String(seconds, 1) + " s";
}
