/*
 * Checks the conversions between raw bytes, numbers and the text shown to a user, along with
 * version numbers and class ids. Most tests walk a table of inputs and exact results, where the
 * rows mark the edges of a rule.
 */
#include "base/text/Text.h"
#include "base/product/Product.h"
#include "base/product/Version.h"
#include "base/text/DisplayText.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

using namespace std::literals;

TEST(Text, DecodesUtf8WhenValidElseLatin1) {
    // One invalid sequence makes the whole text Latin-1, a character for each byte. A zero byte
    // ends the text first, so the 0xFF behind it does not count.
    constexpr std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"Flûte € 🎹", "Flûte € 🎹"},
        {"Fl\xFBte", "Flûte"},
        {"cut \xC3", "cut Ã"},
        {"\xC0\xAF", "À¯"},           // an overlong "/"
        {"\xED\xB0\xB0", "í°°"},      // a surrogate
        {"\xF4\xB0\xB0\xB0", "ô°°°"}, // above U+10FFFF
        {"é\0\xFF stale bytes"sv, "é"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(decodeText(bytes).toStdString(), expected);
}

TEST(Text, CopiesIntoFixedFields) {
    char field[5] = "xxxx";
    // Shows all five bytes, so that stale ones behind the terminator are seen too.
    const auto whole = [&] { return std::string_view(field, sizeof field); };
    copyString(field, "abcdefg");
    EXPECT_EQ(whole(), "abcd\0"sv);
    // The source lies inside the destination, so the copy has to cope with overlap and then clear
    // the rest.
    copyString(field, whole().substr(2));
    EXPECT_EQ(whole(), "cd\0\0\0"sv);
    copyString(field, {});
    EXPECT_EQ(whole(), "\0\0\0\0\0"sv);
}

TEST(Text, TitleCaseLeavesOtherAlphabetsAlone) {
    // Only white space starts a word, so the v after the hyphen becomes small, and the l after é
    // stays small.
    EXPECT_EQ(toTitleCase("hELLO\twORLD élan-VITAL"), "Hello\tWorld élan-vital");
}

TEST(DisplayText, CountsAreCutNotRounded) {
    constexpr std::pair<int64_t, const char*> cases[] = {
        {0, "0 "},         {999, "999 "},      {1000, "1 k"},
        {1234, "1.2 k"},   {1989, "1.9 k"},    {1999, "2 k"},
        {-1500, "-1.5 k"}, {2500000, "2.5 m"}, {5000000000, "5000 m"},
        {3195, "3.2 k"},   {4895, "4.9 k"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatCount(value, 1000, 1, true), text);
    // The last argument decides whether a zero decimal is dropped, as in "1 k", or kept, as here.
    EXPECT_EQ(formatCount(2048, 1024, 1, false), "2.0 k");
}

TEST(DisplayText, RelativeTimes) {
    constexpr int minute = 60, hour = 60 * minute, day = 24 * hour;
    // Negative seconds lie in the past. A month counts as 30 days, so 31 days give 1 month 1 day,
    // and the 70 days beyond a year give 2 months with the other 10 left out.
    constexpr struct {
        int secondsAhead;
        const char *full, *abbreviated;
    } cases[] = {
        {0, "just now", "just now"},
        {-9, "just now", "just now"},
        {-10, "10 seconds ago", "10s ago"},
        {1, "in 1 second", "in 1s"},
        {-61, "1 minute ago", "1min ago"},
        {2 * hour + 5 * minute, "in 2 hours 5 minutes", "in 2h5min"},
        {-(27 * hour + 15 * minute), "27 hours 15 minutes ago", "27h15min ago"},
        {-(3 * day + 4 * hour), "3 days ago", "3d ago"},
        {-31 * day, "1 month 1 day ago", "1m1d ago"},
        {-(365 + 70) * day, "1 year 2 months ago", "1y2m ago"},
    };
    const juce::Time now(1'700'000'000'000);
    for (const auto& [ahead, full, abbreviated] : cases) {
        EXPECT_EQ(getRelativeTimeString(now + juce::RelativeTime(ahead), now, false), full);
        EXPECT_EQ(getRelativeTimeString(now + juce::RelativeTime(ahead), now, true), abbreviated);
    }
    EXPECT_EQ(getRelativeTimeString({}, now, false), "never");
}

TEST(Version, PacksAndCompares) {
    // Each number takes one byte, highest first. 256 does not fit and leaves 0, other characters
    // separate numbers, and a fifth number is ignored.
    constexpr std::pair<const char*, uint32_t> cases[] = {
        {Product::version, Product::packedVersion},
        {"5.2", 0x05020000},
        {"5.1.256", 0x05010000},
        {"1-2_3b4.5", 0x01020304},
        {"", 0},
        {"beta", 0},
    };
    for (const auto& [text, packed] : cases)
        EXPECT_EQ(packVersion(text), packed) << text;

    // A positive result means that the second version is the newer one, a negative result that the
    // first is.
    EXPECT_GT(compareVersions("5.1.6", "5.1.6.1"), 0);
    EXPECT_LT(compareVersions("5.2", "5.1.9"), 0);
    EXPECT_GT(compareVersions("5", "200"), 0);
}

TEST(Version, CompatibleClassId) {
    EXPECT_EQ(getCompatibleClassIdText(Product::pluginCode, Product::family, false),
              "5653544C554D526C756D617200000000");
    // Three bytes chosen by the flag, four of the code and nine of the name make 16, so J and K
    // are cut off.
    EXPECT_EQ(getCompatibleClassIdText(1, "ABCDEFGHIJK", true), "56534500000001414243444546474849");
}

} // namespace
} // namespace Kivo
