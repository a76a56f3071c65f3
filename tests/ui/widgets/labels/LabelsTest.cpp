/*
 * Tests the small decorative widgets: labels, cards, lines, fillers and accent bars. Most checks
 * compare snapshots or single pixels, so they cover what is really painted and not just the stored
 * settings. Widgets that take colours from a skin are placed in a skinned window first. Tables of
 * cases hold the limits at which a shape or a comparison changes.
 */
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/labels/GUI_AccentBar.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"

#include <gtest/gtest.h>

#include <limits>

namespace Kivo::test {
namespace {

TEST(Label, ChangesOnlyForADifferentTextAndHidesAtNoAlpha) {
    SkinnedWindow skin;
    GUI_Label label("Cutoff", Colour::text, FontStyle::normal, juce::Justification::centred);
    skin.add(label, {10, 10, 100, 20});
    // The title serves as a witness: setText writes it for a new text, so finding it kept proves
    // that the same text was ignored.
    label.setTitle("kept");
    label.setText("Cutoff");
    EXPECT_EQ(label.getTitle(), "kept");
    label.setText("Drive");
    EXPECT_EQ(label.getTitle(), "Drive");

    EXPECT_FALSE(isBlank(snapshot(label)));
    label.setTextAlpha(0.0f);
    EXPECT_TRUE(isBlank(snapshot(label)));
}

TEST(Label, ATextTooLongForItsPlaceEndsInAnEllipsis) {
    // Without one it would look like the part of the text that fits, as if that were all of it.
    SkinnedWindow skin;
    // This must be wider than the label, because the loop below ends only at a beginning that does
    // not fit.
    const juce::String text("WWWWWWWWWWWWWWWW");
    constexpr int width = 60;
    juce::Font font(juce::FontOptions{});
    const auto drawn = [&](const juce::String& shown) {
        GUI_Label label(shown, Colour::text, FontStyle::normal, juce::Justification::centredLeft);
        skin.add(label, {10, 10, width, 20});
        // The font is taken from the label itself, so that the loop measures widths with the font
        // used for drawing.
        font = label.getFont();
        return snapshot(label);
    };
    const auto whole = drawn(text);
    EXPECT_FALSE(isBlank(whole));
    // Each beginning of the text that the label has room for.
    for (int length = 1;
         juce::GlyphArrangement::getStringWidth(font, text.substring(0, length)) <= float(width);
         ++length) {
        // If the whole text were simply cut off, its picture would match that of one of these
        // beginnings. One differing pixel is enough to rule that out.
        const auto part = drawn(text.substring(0, length));
        bool same = true;
        for (int y = 0; y < whole.getHeight() && same; ++y)
            for (int x = 0; x < whole.getWidth() && same; ++x)
                same = whole.getPixelAt(x, y) == part.getPixelAt(x, y);
        EXPECT_FALSE(same) << length << " letters";
    }
}

TEST(Card, SplitsAtItsGapsAndRoundsOnlyTheOuterCorners) {
    GUI_Card card(Colour::containerFG, 6.0f, 1.0f);
    card.setSize(300, 60);
    using Piece = std::tuple<float, float, int>; // x, width, corners
    // A gap is one pixel wide and starts at the given x. With 100,200 the pieces cover 0 to 100,
    // 101 to 200 and 201 to 300. An entry that is no number counts as 0, which leaves a first
    // piece of no width, and the space before 150 does no harm.
    const struct {
        const char* gaps;
        std::vector<Piece> pieces;
    } cases[] = {
        {"", {{0.0f, 300.0f, CornerMask::all}}},
        {"100,200",
         {{0.0f, 100.0f, CornerMask::left},
          {101.0f, 99.0f, CornerMask::none},
          {201.0f, 99.0f, CornerMask::right}}},
        {"x, 150", {{0.0f, 0.0f, CornerMask::left}, {1.0f, 149.0f, 0}, {151.0f, 149.0f, 6}}},
    };
    for (const auto& [gaps, pieces] : cases) {
        card.getProperties().set(GUI_Card::gapsProperty, gaps);
        std::vector<Piece> found;
        for (const auto& piece : card.getPieces())
            found.emplace_back(piece.area.getX(), piece.area.getWidth(), piece.cornerMask);
        EXPECT_EQ(found, pieces) << gaps;
    }

    card.setRoundedCorners(0);
    EXPECT_TRUE(card.isOpaque());
    card.alpha = 0.5f;
    // The alpha is assigned directly, so the corners are set again before the opacity is checked:
    // square corners alone do not make a half transparent card opaque.
    card.setRoundedCorners(0);
    EXPECT_FALSE(card.isOpaque());
    EXPECT_EQ(card.addLabel("Envelope").getName(), "EnvelopeL");
}

TEST(DecorativeLine, IsStraightUpToThreePixelsAndABracketAbove) {
    SkinnedWindow skin;
    // Heights 3 and 4 pin the change from line to bracket.
    const struct {
        int height;
        bool bracket;
    } cases[] = {{3, false}, {4, true}, {30, true}};
    for (const auto [height, bracket] : cases) {
        GUI_DecorativeLine line("line", Colour::text, 1.0f);
        line.setColour(Colour::text, juce::Colours::white);
        skin.add(line, {10, 10, 60, height});
        const auto picture = snapshot(line);
        // A bracket comes down the left edge and runs along the bottom; a straight line runs
        // across the middle.
        EXPECT_EQ(picture.getPixelAt(0, 0).getAlpha() > 100, bracket) << height;
        // The row sampled depends on the shape: row 1 for the straight line of height 3, and the
        // bottom rows 3 and 29 for the brackets.
        EXPECT_GT(picture.getPixelAt(30, bracket ? height - 1 : (height - 1) / 2).getAlpha(), 100)
            << height;
    }
}

TEST(Filler, RoundsNoMoreThanItsSizeAllows) {
    SkinnedWindow skin;
    GUI_Filler square("square", Colour::accent, Corner::square, CornerMask::all, 1.0f);
    GUI_Filler pill("pill", Colour::accent, Corner::pill, CornerMask::all, 1.0f);
    skin.add(square, {0, 0, 40, 10});
    skin.add(pill, {0, 20, 40, 10});
    // A filler may call itself opaque only if it covers its corners, which a pill does not.
    EXPECT_TRUE(square.isOpaque());
    EXPECT_FALSE(pill.isOpaque());
    EXPECT_FALSE(snapshot(square).getPixelAt(0, 0).isTransparent()) << "style 0 fills corners";
    const auto rounded = snapshot(pill);
    EXPECT_TRUE(rounded.getPixelAt(0, 0).isTransparent());
    // The radius is limited to half the height, 10 / 2 = 5, so the top edge is already filled at x
    // 6.
    EXPECT_FALSE(rounded.getPixelAt(6, 0).isTransparent()) << "a radius of at most 5";
    pill.setFillAlpha(0.0f);
    EXPECT_TRUE(isBlank(snapshot(pill)));
}

TEST(AccentBar, ComparesValuesWithinFloatPrecision) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // At 0.5 a float cannot hold a step of 1e-9, so those two are the same number, while 1e-39 is
    // below the normal float range and counts as 0. Infinity minus infinity is NaN, so a
    // comparison by difference alone would not find infinity equal to itself.
    const struct {
        float a, b;
        bool equal;
    } cases[] = {
        {0.5f, 0.5f + 1e-9f, true}, {0.5f, 0.5001f, false},     {0.0f, 1e-39f, true},
        {nan, nan, false},          {infinity, infinity, true}, {infinity, 1e30f, false},
    };
    for (const auto& [a, b, equal] : cases)
        EXPECT_EQ(GUI_AccentBar::nearlyEqual(a, b), equal) << a << " " << b;

    // With a null first argument and this mode the bar must still paint without failing, and
    // leaves its picture blank.
    GUI_AccentBar bar(nullptr, static_cast<GUI_AccentBar::Mode>(2), 0);
    bar.setSize(8, 40);
    EXPECT_TRUE(isBlank(snapshot(bar)));
}

} // namespace
} // namespace Kivo::test
