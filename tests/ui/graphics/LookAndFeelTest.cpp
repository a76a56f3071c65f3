/*
 * Checks how the look turns a weight, a size and a style into fonts. Typefaces are shared by all
 * looks and released with the last one, while metrics and the table of styles belong to a single
 * look. Heights are expected as points times the line height factor, and a style's own kerning is
 * added to that of its weight.
 */
#include "ui/graphics/LookAndFeel.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Inter's line height is 1.20315 times its size in points.
constexpr float interHeight = 1.20315f, interKerning = -0.02f;

TEST(BaseLook, EveryWeightIsInterWithItsOwnMetrics) {
    // Has to exist before the looks, so that messages from loading their typefaces are caught.
    const LogCapture log;
    LookAndFeel look, other;
    for (const int weight : {FontWeight::light, FontWeight::regular, FontWeight::medium,
                             FontWeight::semiBold, FontWeight::bold}) {
        const auto typeface = look.getTypefaceForWeight(weight);
        ASSERT_NE(typeface, nullptr) << weight;
        EXPECT_TRUE(typeface->getName().startsWith("Inter")) << weight;
        EXPECT_EQ(typeface, other.getTypefaceForWeight(weight)) << "one set for the process";
    }
    for (const auto& line : log.errors())
        EXPECT_EQ(line.find("Resource not found"), std::string::npos) << line;

    const auto menu = look.getPopupMenuFont();
    // 14 points become a height of about 16.84.
    EXPECT_FLOAT_EQ(menu.getHeight(), 14.0f * interHeight);
    EXPECT_FLOAT_EQ(menu.getExtraKerningFactor(), interKerning);
    EXPECT_EQ(menu.getTypefacePtr(), look.getTypefaceForWeight(FontWeight::medium));
    EXPECT_EQ(look.getFont(FontStyle::popupMenu).getTypefaceName(),
              juce::Font(juce::FontOptions()).getTypefaceName())
        << "the table is the skin's to fill";
}

TEST(BaseLook, TheTypefacesGoWithTheLastLookAndFeel) {
    juce::Typeface::Ptr medium;
    {
        LookAndFeel look;
        // This pointer outlives the look and is the one reference that may remain. The final count
        // holds only while no other look is alive in the process, such as one left by another
        // test.
        medium = look.getTypefaceForWeight(FontWeight::medium);
        ASSERT_NE(medium, nullptr);
        EXPECT_GT(medium->getReferenceCount(), 1);
    }
    EXPECT_EQ(medium->getReferenceCount(), 1) << "only this test holds it now";
}

TEST(BaseLook, MetricsOfOneWeightLeaveTheOthersAndTheTable) {
    LookAndFeel look;
    // The order matters: the style is stored with the metrics in force now. The change on the next
    // line must not reach it, so card stays about 12.03 high with a kerning of -0.02 + 0.01, while
    // fonts asked for by weight become 10 high.
    look.setFont(FontStyle::card, FontWeight::regular, 10.0f, 0.01f, 0.5f);
    look.setFontMetrics(FontWeight::regular, 1.0f, 1.0f, 0.0f);

    const auto regular = look.getFont(FontWeight::regular, 10.0f);
    EXPECT_FLOAT_EQ(regular.getHeight(), 10.0f);
    EXPECT_FLOAT_EQ(regular.getExtraKerningFactor(), 0.0f);
    EXPECT_EQ(regular.getTypefacePtr(), look.getTypefaceForWeight(FontWeight::regular));
    EXPECT_FLOAT_EQ(look.getFont(FontWeight::medium, 10.0f).getHeight(), 10.0f * interHeight);

    const auto card = look.getFont(FontStyle::card);
    EXPECT_FLOAT_EQ(card.getHeight(), 10.0f * interHeight);
    EXPECT_FLOAT_EQ(card.getHorizontalScale(), 0.5f);
    EXPECT_FLOAT_EQ(card.getExtraKerningFactor(), interKerning + 0.01f);

    // Loading the defaults undoes the changed metrics of the weight.
    look.loadDefaults();
    EXPECT_FLOAT_EQ(look.getFont(FontWeight::regular, 10.0f).getHeight(), 10.0f * interHeight);
}

TEST(BaseLook, OnlyPlaceholderFontsBecomeInter) {
    LookAndFeel look;
    const auto plain = juce::Font(juce::FontOptions(12.0f));
    EXPECT_EQ(look.getTypefaceForFont(plain), look.getTypefaceForWeight(FontWeight::regular));
    EXPECT_EQ(look.getTypefaceForFont(plain.boldened()),
              look.getTypefaceForWeight(FontWeight::bold));

    // A font that names a typeface must not be replaced. The system may lack this one and supply
    // another, so the test asks just for some typeface other than Inter.
    const juce::Font named(juce::FontOptions("DejaVu Sans", 12.0f, juce::Font::plain));
    const auto typeface = look.getTypefaceForFont(named);
    ASSERT_NE(typeface, nullptr);
    EXPECT_FALSE(typeface->getName().startsWith("Inter")) << typeface->getName();
}

} // namespace
} // namespace Kivo::test
