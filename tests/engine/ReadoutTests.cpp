/*
 * Checks the readout texts in both directions: values to time texts and back, typed texts to
 * values, and byte counts to size texts.
 */
#include "engine/Readouts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

using namespace OSHelpers;

TEST(Readouts, TimeTextsReadBackAsTheirValue) {
    const std::pair<int, const char*> shown[] = {{0, "0 ms"},   {10, "7 ms"},  {51, "971 ms"},
                                                 {52, "1.0 s"}, {64, "1.9 s"}, {127, "15.0 s"}};
    for (const auto& [value, text] : shown) {
        EXPECT_EQ(getTimeText(value), text);
        // The text is rounded, so reading it back may miss the value by up to one step.
        EXPECT_NEAR(parseTimeText(text), value, 1.0);
    }

    // A bare number is read in seconds, so "0.25" and "250 ms" both give 32. A comma works as the
    // decimal point, and out-of-range entries stop at 0 or 127.
    const std::pair<const char*, int> typed[] = {{"1", 51},    {"0.25", 32}, {"250 ms", 32},
                                                 {"100", 127}, {"-3", 0},    {"1,5 s", 59}};
    for (const auto& [text, value] : typed)
        EXPECT_EQ(parseTimeText(text), value) << text;
    EXPECT_TRUE(std::isnan(parseTimeText("nan"))) << "no number: the dial stays";
}

TEST(Readouts, MemorySizesUseTheShortestText) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "---"},       {512, "0KB"},       {1023, "1KB"},      {1048575, "1024KB"},
        {1048576, "1MB"}, {1572864, "1.5MB"}, {10485759, "10MB"}, {11000000, "10MB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatMemorySize(bytes, ""), text);
    EXPECT_EQ(formatMemorySize(1610612736, " "), "1.5 GB");
}

} // namespace
} // namespace Kivo::test
