/*
 * Checks that font and colour lookups still give something usable for styles, weights and
 * components that the look has no entry for.
 */
#include "ui/graphics/LookAndFeel.h"
#include "ui/skin/SkinnedComponent.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(Fonts, AStyleOutsideTheTableReadsAsTheNormalOne) {
    LookAndFeel look;
    look.setFont(FontStyle::normal, FontWeight::bold, 17.0f, 0.0f, 1.0f);
    look.setFont(FontStyle::instanceLabels, FontWeight::light, 12.0f, 0.0f, 1.0f);
    const auto normal = look.getFont(FontStyle::normal);
    // Both ends of the int8_t range are tried, since the style is cast through that type.
    for (const int style : {-1, -128, 24, 127}) {
        const auto font = look.getFont(static_cast<FontStyle>(static_cast<int8_t>(style)));
        EXPECT_EQ(font, normal) << style;
    }
    // A style inside the table still reads its own entry, not the normal one.
    EXPECT_FLOAT_EQ(look.getFont(FontStyle::instanceLabels).getHeight(),
                    look.getFont(FontWeight::light, 12.0f).getHeight());
}

TEST(Fonts, AWeightNeverLoadedLooksLikeTheRegularOne) {
    LookAndFeel look;
    const auto regular = look.getFont(FontWeight::regular, 14.0f);
    for (const int weight : {0, 250, 450, 900}) {
        const auto font = look.getFont(weight, 14.0f);
        EXPECT_GT(font.getHeight(), 0.0f) << weight;
        // Equal pointers mean that the regular typeface itself is shared, not a lookalike.
        EXPECT_EQ(font.getTypefacePtr(), regular.getTypefacePtr()) << weight;
    }
}

TEST(Fonts, ComponentsWithoutOurLookGetTheDefaultFont) {
    SkinnedComponent widget("widget", {0x2000004}, FontStyle::card);
    EXPECT_GT(widget.getFont().getHeight(), 0.0f);
    EXPECT_GT(getFontFor(widget, FontWeight::bold, 16.0f).getHeight(), 0.0f);

    // Positions in the list, and ids beyond it.
    widget.setColour(0x2000004, juce::Colours::red);
    // -1 is neither a position in the list nor a listed id, so it has to be stored and found as a
    // plain colour id, while 0 means the first listed id.
    widget.setColour(-1, juce::Colours::blue);
    EXPECT_EQ(widget.findColour(0), juce::Colours::red);
    EXPECT_EQ(widget.findColour(-1), juce::Colours::blue);
    EXPECT_EQ(widget.findColour(0x2000004), juce::Colours::red);
}

} // namespace
} // namespace Kivo::test
