/*
 * Draws rounded rectangles and wrapped text into small images and judges the result by single
 * pixels. The shape tests probe corners, edges and middles, or compare a clipped drawing with the
 * whole shape pixel by pixel. The text tests measure with the same font that they draw with, so
 * their expectations follow the font rather than fixed widths.
 */
#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Kivo::test {
namespace {

// Painted means more than half opaque, so a faintly antialiased edge pixel counts as empty.
bool isPainted(const juce::Image& image, int x, int y) {
    return image.getPixelAt(x, y).getAlpha() > 127;
}

/// Top-left, top-right, bottom-right, bottom-left, as the mask's bits count them.
std::array<bool, 4> paintedCorners(const juce::Image& image, juce::Rectangle<int> area) {
    // A rectangle's right and bottom are exclusive, hence the - 1: the area (4, 6, 20, 10) has its
    // last pixel at (23, 15).
    return {isPainted(image, area.getX(), area.getY()),
            isPainted(image, area.getRight() - 1, area.getY()),
            isPainted(image, area.getRight() - 1, area.getBottom() - 1),
            isPainted(image, area.getX(), area.getBottom() - 1)};
}

TEST(RoundedRectangle, RoundsTheCornersOfItsMaskOnly) {
    const struct {
        int mask;
        float radius;
        // True where the corner pixel stays painted, which is where the mask leaves the corner
        // square. At radius 4 a rounded corner loses that pixel wholly, since even its inner
        // corner is 4.24 from the arc's centre; at radius 0.1 it loses almost nothing and still
        // counts as square.
        std::array<bool, 4> square;
    } cases[] = {
        {CornerMask::left, 4.0f, {false, true, true, false}},
        {CornerMask::topLeft | CornerMask::bottomRight, 4.0f, {false, true, false, true}},
        {CornerMask::all, 4.0f, {false, false, false, false}},
        {CornerMask::none, 4.0f, {true, true, true, true}},
        {CornerMask::all, 0.1f, {true, true, true, true}},
    };
    // The area leaves a margin in the 30 by 20 picture, so that column 2 can show paint that
    // spills out. Its middle is (14, 11).
    const juce::Rectangle area(4, 6, 20, 10);
    for (const auto& c : cases) {
        const auto picture = paintImage(30, 20, [&](juce::Graphics& g) {
            // The outline is transparent here, so the pixels come from the fill alone.
            drawRoundedRectangle(g, juce::Colours::white, c.mask, juce::Colours::transparentBlack,
                                 area.toFloat(), c.radius, 1.0f);
        });
        EXPECT_EQ(paintedCorners(picture, area), c.square) << c.mask << " r " << c.radius;
        EXPECT_TRUE(isPainted(picture, 14, 11));
        EXPECT_FALSE(isPainted(picture, 2, 11)) << "nothing outside";
    }
}

TEST(RoundedRectangle, ItsOutlineLiesInsideTheArea) {
    const juce::Rectangle area(5, 5, 40, 30);
    for (const auto& [mask, radius] :
         {std::pair(CornerMask::all, 6.0f), {CornerMask::none, 0.0f}}) {
        const auto picture = paintImage(50, 40, [&](juce::Graphics& g) {
            outlineRoundedRectangle(g, area.toFloat(), juce::Colours::white, radius, mask, 2.0f);
        });
        EXPECT_TRUE(isPainted(picture, 25, 5)) << mask;
        EXPECT_TRUE(isPainted(picture, 44, 20)) << mask;
        EXPECT_FALSE(isPainted(picture, 25, 4)) << mask;
        EXPECT_FALSE(isPainted(picture, 25, 20)) << "hollow " << mask;
    }

    // A circle when the radius is half of both sides.
    const juce::Rectangle disc(0, 0, 20, 20);
    const auto ring = paintImage(20, 20, [&](juce::Graphics& g) {
        drawRoundedRectangle(g, juce::Colours::transparentBlack, CornerMask::all,
                             juce::Colours::white, disc.toFloat(), 10.0f, 1.0f);
    });
    EXPECT_TRUE(isPainted(ring, 10, 0));
    // The centre of this pixel is about 10.6 from the middle of the disc, beyond the radius of 10.
    EXPECT_FALSE(isPainted(ring, 2, 2));

    // A colour without alpha and a line of next to no thickness both leave the top edge empty, at
    // the pixel that the outlines above do paint.
    for (const auto& [colour, thickness] :
         {std::pair(juce::Colours::transparentWhite, 2.0f), {juce::Colours::white, 0.005f}}) {
        const auto nothing = paintImage(50, 40, [&](juce::Graphics& g) {
            outlineRoundedRectangle(g, area.toFloat(), colour, 6.0f, CornerMask::all, thickness);
        });
        EXPECT_FALSE(isPainted(nothing, 25, 5));
    }
}

TEST(RoundedRectangle, AGroundDrawnWithinASmallClipHasThePixelsOfTheWholeShape) {
    // A ground beneath areas that repaint is drawn only within them; whatever the clip, the
    // pixels are those of the whole shape filled and then clipped. A path filled within a clip
    // loses up to two levels of a channel along the clip's inner edge.
    constexpr int pathClipEdgeLevels = 2;
    // The shape spans 3 to 93 across and 2 to 62 down in a picture of 100 by 70, so clips can
    // reach past its edges on either side.
    const juce::Rectangle<float> ground(3.0f, 2.0f, 90.0f, 60.0f);
    const juce::Colour fill(0xff3a4f6e);
    const struct {
        const char* what;
        juce::RectangleList<int> clip;
    } clips[] = {
        {"inside, clear of the corners", juce::RectangleList<int>({20, 20, 15, 14})},
        {"two areas far apart",
         [] {
             juce::RectangleList<int> areas({12, 10, 14, 14});
             areas.add({70, 40, 14, 14});
             return areas;
         }()},
        {"across a corner", juce::RectangleList<int>({0, 0, 12, 12})},
        {"along an edge", juce::RectangleList<int>({30, 0, 20, 8})},
        {"beyond the shape", juce::RectangleList<int>({85, 50, 15, 15})},
    };
    for (const float scale : {1.0f, 1.5f, 2.0f})
        for (const int mask : {CornerMask::all, CornerMask::top})
            for (const auto& c : clips) {
                const auto draw = [&](bool whole) {
                    juce::Image image(juce::Image::ARGB, int(100 * scale), int(70 * scale), true);
                    juce::Graphics g(image);
                    // The scale comes before the clip, so that the clip is given in the same
                    // unscaled coordinates as the shape.
                    g.addTransform(juce::AffineTransform::scale(scale));
                    if (whole) {
                        g.setColour(fill);
                        // The reference is filled as a path with no clip; the test applies the
                        // clip itself when it compares.
                        g.fillPath(makeRoundedRectangle(ground, 8.0f, mask));
                    } else {
                        g.reduceClipRegion(c.clip);
                        fillRoundedRectangle(g, fill, ground, 8.0f, mask);
                    }
                    return image;
                };
                const auto whole = draw(true), drawn = draw(false);
                juce::RectangleList<float> clipped;
                // The clip is scaled by hand to match the transform. At 1.5 the first one runs
                // from 30 to 52.5 across, so its right edge cuts through pixel 52.
                for (const auto& area : c.clip)
                    clipped.addWithoutMerging(area.toFloat() * scale);
                int differing = 0;
                for (int y = 0; y < whole.getHeight(); ++y)
                    for (int x = 0; x < whole.getWidth(); ++x) {
                        // Pixels that the clip cuts through are partly covered by either.
                        const juce::Rectangle<float> pixel(float(x), float(y), 1.0f, 1.0f);
                        // Such a cut pixel is neither inside nor outside. It is then compared with
                        // itself and never counts as differing.
                        const bool inside = clipped.containsRectangle(pixel);
                        const bool outside = !clipped.intersectsRectangle(pixel);
                        const auto expected = inside    ? whole.getPixelAt(x, y)
                                              : outside ? juce::Colours::transparentBlack
                                                        : drawn.getPixelAt(x, y);
                        const auto got = drawn.getPixelAt(x, y);
                        // A pixel counts once, when its worst channel is off by more than the
                        // tolerance. The channels are bytes that widen to int before the
                        // subtraction, so a negative difference is kept for abs.
                        differing += std::max({std::abs(got.getAlpha() - expected.getAlpha()),
                                               std::abs(got.getRed() - expected.getRed()),
                                               std::abs(got.getGreen() - expected.getGreen()),
                                               std::abs(got.getBlue() - expected.getBlue())}) >
                                     pathClipEdgeLevels;
                    }
                EXPECT_EQ(differing, 0) << c.what << " at " << scale << " mask " << mask;
            }
}

// The look is declared before the font because the font's initialiser asks it for one.
struct WrappedText : testing::Test {
    float widthOf(const juce::String& text) const {
        return juce::GlyphArrangement::getStringWidth(font, text);
    }

    LookAndFeel look;
    juce::Font font = look.getFont(FontWeight::regular, 12.0f);
};

TEST_F(WrappedText, BreaksAfterSpacesAndHyphensAndInsideLongWords) {
    const struct {
        // The longest piece of text that still has to fit on a line. Measuring it gives the
        // wrapping width without knowing the font's metrics.
        juce::String text, widest;
        // A space at a break is dropped, while a hyphen stays at the end of its line. A word with
        // neither is cut after the letters that fit, so "Supersaw" at the width of "Supe" gives
        // "Supe" and "rsaw".
        juce::StringArray lines;
    } cases[] = {
        {"Warm pads", "Warm pa", {"Warm", "pads"}},
        {"Lo-fi drums", "Lo-fi dr", {"Lo-fi", "drums"}},
        {"Lo-fi", "Lo-", {"Lo-", "fi"}},
        {"Supersaw", "Supe", {"Supe", "rsaw"}},
    };
    for (const auto& c : cases) {
        // The extra 0.1 keeps a rounding difference from pushing out text that fits exactly.
        const auto lines = wrapText(c.text, font, widthOf(c.widest) + 0.1f);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

/// The rows of an image that hold any painted pixel, as the first and the last.
juce::Range<int> paintedRows(const juce::Image& image) {
    // With nothing painted these starting values give an empty range at the image's height,
    // because a juce::Range never ends before it starts.
    int first = image.getHeight(), last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0) {
                first = std::min(first, y);
                // Rows are visited from the top down, so the latest painted row is also the
                // lowest.
                last = y;
            }
    // The range's end is exclusive, so its length is the number of rows from the first to the
    // last.
    return {first, last + 1};
}

TEST_F(WrappedText, LinesAreTheFontsAscentTimesTheFactorApart) {
    const auto rowsOf = [&](const juce::String& text, juce::Justification justification) {
        return paintedRows(paintImage(40, 100, [&](juce::Graphics& g) {
            g.setFont(font);
            g.setColour(juce::Colours::white);
            drawWrappedText(g, text, {0.0f, 0.0f, 40.0f, 100.0f}, justification, 1.5f);
        }));
    };
    // Text that fits keeps the whole justification.
    const auto one = rowsOf("HALL", juce::Justification::centredBottom);
    // At the bottom of a picture 100 high, a single line starts in the last fifth.
    EXPECT_GT(one.getStart(), 80);

    // At 40 wide each word takes a line of its own. Three lines have two gaps of 1.5 ascents
    // between them, and the painted height of one line comes on top, as all three hold the same
    // letters.
    const auto three = rowsOf("HALL HALL HALL", juce::Justification::centredTop);
    EXPECT_LT(three.getStart(), 10);
    EXPECT_NEAR(three.getLength(), 2.0f * 1.5f * font.getAscent() + one.getLength(), 1.5f);
}

} // namespace
} // namespace Kivo::test
