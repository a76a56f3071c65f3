// Times typed into the bucket delay's and the follower's dials go back to the value that shows
// them, whatever form the user types them in.

#include "ui/parts/effects/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

struct TimeText {
    const char* what;
    std::function<juce::String(double)> text;
    std::function<double(const juce::String&)> fromText;
    int highest;
};

const TimeText timeTexts[] = {
    {"bucket delay, free", [](double v) { return getBucketDelayTimeText(v, false); },
     [](const juce::String& t) { return getBucketDelayTimeFromText(t, false); }, 127},
    {"bucket delay, synced", [](double v) { return getBucketDelayTimeText(v, true); },
     [](const juce::String& t) { return getBucketDelayTimeFromText(t, true); }, 127},
    {"follower time", getFollowerTimeText, getFollowerTimeFromText, 127},
    {"follower delay", getFollowerDelayText, getFollowerDelayFromText, numFollowerDelays - 1},
};

TEST(TypedTimes, EveryShownTextGoesBackToAValueThatShowsIt) {
    for (const auto& t : timeTexts)
        for (int v = 0; v <= t.highest; ++v) {
            const auto shown = t.text(v);
            const double back = t.fromText(shown);
            EXPECT_TRUE(back >= 0.0 && back <= t.highest) << t.what << ": " << shown;
            EXPECT_EQ(t.text(std::round(back)), shown) << t.what << " at " << v;
        }
}

TEST(TypedTimes, ReadTheFormsAUserTypes) {
    /// A text that names no time: the dial keeps its value.
    constexpr double unchanged = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const TimeText& of;
        const char* typed;
        double value;
    };
    const auto& bucket = timeTexts[0];
    const auto& synced = timeTexts[1];
    const auto& follower = timeTexts[2];
    const auto& delay = timeTexts[3];
    const Case cases[] = {
        // (0.5 s - 10 ms) / 7.7952757 ms per step; a note length in the middle of its stretch
        {bucket, "500 ms", 62.858},
        {bucket, "500ms", 62.858},
        {bucket, "0.5", 62.858},
        {bucket, "1 s", 127.0},
        {bucket, "5 s", 127.0},
        {bucket, "-3", 0.0},
        {bucket, "rubbish", unchanged},
        {synced, "1/4 T", 68.0},
        {synced, "1/4t", 68.0},
        {synced, "9/7", unchanged},
        // sqrt((492 - 1) / 0.12393825)
        {follower, "492 ms", 62.942},
        {follower, "2 s", 127.0},
        {follower, "0", 0.0},
        {delay, "1/1D", 23.0},
        {delay, "1/8 t", 12.0},
        {delay, "---", 0.0},
        {delay, "soon", unchanged},
    };
    for (const auto& c : cases) {
        const double read = c.of.fromText(c.typed);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(read)) << c.of.what << ": " << c.typed << " leaves the dial";
        else
            EXPECT_NEAR(read, c.value, 0.01) << c.of.what << ": " << c.typed;
    }
}

} // namespace
