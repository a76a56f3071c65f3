/*
 * Checks how typed text is split into a number and the unit left behind it, and how
 * readTypedSeconds() and typedValue() build on such input. Text without a usable number gives an
 * empty optional, or NaN from typedValue().
 */
#include "base/text/TypedNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo {
namespace {

TEST(TypedNumbers, ReadsWhatPeopleTypeAndRefusesTheRest) {
    // Without a point in the text, commas are read as points: "1,000,5" gives 1.0 and leaves ".5".
    // "0x10" stops at the x, and 1e999 is refused because it overflows a double.
    const struct {
        const char* typed;
        std::optional<double> value;
        const char* unit = "";
    } cases[] = {
        {"1.5", 1.5},
        {"1,5", 1.5},
        {" 1.5 ", 1.5},
        {"\t-0,5\n", -0.5},
        {"+ 2", 2.0},
        {"+3,25 dB", 3.25, "dB"},
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {".5", 0.5},
        {"-.5", -0.5},
        {"250ms", 250.0, "ms"},
        {"12 %", 12.0, "%"},
        {"1.25,5", 1.25, ",5"}, // a point and a comma: the comma is no decimal
        {"1,000,5", 1.0, ".5"},
        {"0x10", 0.0, "x10"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {".", std::nullopt},
        {",", std::nullopt},
        {"e3", std::nullopt},
        {"inf", std::nullopt},
        {"-nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& [typed, value, unit] : cases) {
        SCOPED_TRACE(typed);
        const auto read = readTypedNumber(typed);
        ASSERT_EQ(read.has_value(), value.has_value());
        // Both sides are known to agree here, so past this check the expected value can be
        // dereferenced too.
        if (!read)
            continue;
        EXPECT_DOUBLE_EQ(read->value, *value);
        EXPECT_EQ(read->unit, unit);
    }
}

TEST(TypedNumbers, SecondsTakeMillisecondsAndAnUnreadableTextIsNoValue) {
    // Milliseconds are divided by 1000; a number without a unit counts as seconds.
    EXPECT_DOUBLE_EQ(*readTypedSeconds("250 ms"), 0.25);
    EXPECT_DOUBLE_EQ(*readTypedSeconds("1,5 s"), 1.5);
    EXPECT_DOUBLE_EQ(*readTypedSeconds("2"), 2.0);
    EXPECT_FALSE(readTypedSeconds("ms"));
    EXPECT_TRUE(std::isnan(typedValue("none")));
    EXPECT_DOUBLE_EQ(typedValue("-0,5 st"), -0.5);
}

} // namespace
} // namespace Kivo
