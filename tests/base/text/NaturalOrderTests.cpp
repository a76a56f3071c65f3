/*
 * Pins down the orders of compareNatural() and compareSampleNames() by pairs compared both ways
 * round, and the digit grouping of formatGroupedNumber().
 */
#include "base/text/NaturalOrder.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

TEST(NaturalOrder, SortsNumbersByValueAndIgnoresCaseAndSpaces) {
    // Digits with a leading zero compare place by place, not by value: "a010" precedes "a02"
    // because 1 is less than 2. The longest numbers exceed 64 bits.
    const std::pair<const char*, const char*> ascending[] = {
        {"item2", "item10"}, {"Pad 19", "pad21"}, {"a01", "a1"},
        {"a010", "a02"},     {"a0", "a00"},       {"x 1", "x1"},
        {"v2 b", "v2c"},     {"pad", "pad 1"},    {"", "a"},
        {"ab", "a_"},        {"1.5.9", "1.5.10"}, {"99999999999999999999", "100000000000000000000"},
    };
    for (const auto& [first, second] : ascending) {
        EXPECT_LT(compareNatural(first, second), 0) << first;
        EXPECT_GT(compareNatural(second, first), 0) << first;
    }
    EXPECT_EQ(compareNatural("ABC 7", "abc 7"), 0);
}

TEST(NaturalOrder, SampleNamesSkipSpacesButNotTabs) {
    // Skipping the tab compares z with b; keeping it compares the tab with b, and the tab is
    // lower.
    EXPECT_GT(compareNatural("a\tz", "ab"), 0);
    EXPECT_LT(compareSampleNames("a\tz", "ab"), 0);
    EXPECT_GT(compareSampleNames("a z", "ab"), 0);
}

TEST(NaturalOrder, GroupsDigitsInThrees) {
    // INT64_MIN has no positive counterpart, so simply negating it would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {12345678, "12,345,678"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatGroupedNumber(value, ','), text);
}

} // namespace
} // namespace Kivo
