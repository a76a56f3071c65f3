/*
 * Paints with the look-and-feel classes into small images and reads single pixels back. Each part
 * gets a pure colour of its own, so that the colour of a pixel tells which part painted it.
 * Components such as sliders, scroll bars and headers mostly serve as carriers of colours,
 * properties and sizes that the drawing methods look up. A look must outlive the components that
 * use it, so it is declared before them, and the components given one are detached from it at the
 * end.
 */
#include "model/preset/Arpeggiator.h"
#include "services/Preferences.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Dial.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <limits>

namespace Kivo::test {
namespace {

// Opaque primaries survive painting unchanged, which allows exact comparison. Translucent results
// go through isClose instead.
const juce::Colour red(0xffff0000), green(0xff00ff00), blue(0xff0000ff);

bool isBlank(juce::Colour pixel) {
    return pixel.getAlpha() == 0;
}

/// Equal but for the rounding of a translucent pixel.
bool isClose(juce::Colour pixel, juce::Colour expected) {
    constexpr int tolerance = 3;
    const auto near = [](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(pixel.getAlpha(), expected.getAlpha()) && near(pixel.getRed(), expected.getRed()) &&
           near(pixel.getGreen(), expected.getGreen()) && near(pixel.getBlue(), expected.getBlue());
}

TEST(EventGrid, DrawsABeatLineEveryBeatAndABarLineEveryFourth) {
    GUI_LumarLookAndFeel look;
    look.setColour(Colour::eventGridBar, red);
    look.setColour(Colour::eventGridBeat, green);
    // The image is 10 pixels wider than the area, so that a line wrongly drawn at 100 would be
    // seen and not just clipped.
    const auto image = paintImage(110, 4, [&](juce::Graphics& g) {
        look.drawEventGrid(g, {0.0f, 0.0f, 100.0f, 4.0f}, 10.0f);
    });
    int lines = 0;
    // Row 2 crosses all the vertical lines. Only fully opaque pixels count, so the total of 9 also
    // holds each line to one sharp column: a blurred or doubled line would change it.
    for (int x = 0; x < 110; ++x)
        if (image.getPixelAt(x, 2).getAlpha() == 255)
            ++lines;
    EXPECT_EQ(lines, 9);
    for (const int beat : {1, 2, 3, 5, 6, 7, 9})
        EXPECT_EQ(image.getPixelAt(10 * beat, 2), green) << beat;
    for (const int bar : {4, 8})
        EXPECT_EQ(image.getPixelAt(10 * bar, 2), red) << bar;
    EXPECT_TRUE(isBlank(image.getPixelAt(100, 2))) << "the area ends before the tenth beat";
}

TEST(PatternDrawing, DegenerateSizesEndAndDrawOnlyWhatIsDefined) {
    GUI_LumarLookAndFeel look;
    look.setColour(Colour::eventGridBar, red);
    look.setColour(Colour::eventGridBeat, red);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // None of these widths can step across the area: zero stands still, a negative width moves
    // away from the right edge, and NaN fails every ordered comparison. The call has to return,
    // and with nothing drawn.
    for (const float beatWidth : {0.0f, -4.0f, nan, infinity}) {
        const auto grid = paintImage(200, 50, [&](juce::Graphics& g) {
            look.drawEventGrid(g, {0.0f, 0.0f, 200.0f, 50.0f}, beatWidth);
        });
        for (int x = 0; x < 200; ++x)
            ASSERT_TRUE(isBlank(grid.getPixelAt(x, 25))) << beatWidth << " at " << x;
    }

    // A playhead two pixels wide or less is its line alone.
    for (const int width : {1, 2, 3}) {
        // The component is never shown. It only hands its size and playhead colour to the drawing
        // method.
        juce::Component marker;
        marker.setColour(Colour::eventPlayhead, blue);
        marker.setSize(width, 40);
        const auto head =
            paintImage(4, 40, [&](juce::Graphics& g) { look.drawPlayhead(g, marker); });
        // The line takes the last two columns, or the single one there is. At a width of 3 that is
        // columns 1 and 2, which leaves column 0 for the trail.
        for (int x = std::max(0, width - 2); x < width; ++x)
            EXPECT_EQ(head.getPixelAt(x, 20), blue) << width << " wide, at " << x;
        if (width == 3)
            EXPECT_TRUE(isBlank(head.getPixelAt(0, 20))) << "the trail starts clear";
    }

    // Without a full height the pin takes the darkest shades: half way, then all the way to black.
    look.setColour(Colour::tint, red);
    const auto pin = paintImage(40, 40, [&](juce::Graphics& g) {
        look.drawVelocityMarker(g, 0, false, false, false, {10.0f, 10.0f}, {20.0f, 20.0f});
    });
    EXPECT_EQ(pin.getPixelAt(10, 25), red.interpolatedWith(juce::Colours::black, 0.5f));
    EXPECT_EQ(pin.getPixelAt(10, 10), juce::Colours::black);
}

TEST(PatternDrawing, ABarSliderWithAnEmptyRangeShowsItsBackground) {
    GUI_LumarLookAndFeel look;
    juce::Slider bar(juce::Slider::LinearBar, juce::Slider::NoTextBox);
    bar.setColour(juce::Slider::trackColourId, blue);
    bar.setColour(juce::Slider::backgroundColourId, green);
    bar.setLookAndFeel(&look);
    // With equal ends, a value's share of the range would be zero divided by zero. The three
    // samples near the left, middle and right expect plain background, so no track may appear
    // anywhere.
    bar.setRange(5.0, 5.0);
    bar.setSize(120, 20);
    const auto image = snapshot(bar);
    for (const int x : {10, 60, 110})
        EXPECT_EQ(image.getPixelAt(x, 10), green) << x;
    // The slider refers to the look without owning it, so it is detached before both go out of
    // scope.
    bar.setLookAndFeel(nullptr);
}

TEST(EventBox, ArpeggiatorStepsShowTheirIntervalWithinTheOctave) {
    // The octave never shows in the text. An upward step of more than 6 semitones is written as
    // the shorter way down, 7 - 12 = -5, while 6 stays as it is. A negative step is kept, even -8.
    // Semitone 0 gives an empty text in any octave.
    for (const auto& [octave, semitone, text] : {std::tuple(0, 0, ""),
                                                 {-1, 0, ""},
                                                 {0, 7, "-5"},
                                                 {0, 6, "6"},
                                                 {0, -3, "-3"},
                                                 {1, 2, "2"},
                                                 {-2, -8, "-8"}}) {
        // The casts are needed because braces refuse to narrow an int to int8_t.
        const ArpStep step{.octave = static_cast<int8_t>(octave),
                           .semitone = static_cast<int8_t>(semitone)};
        EXPECT_EQ(GUI_LookAndFeel::getArpeggiatorStepText(step), text) << octave << " " << semitone;
    }
}

TEST(EventBox, NotesTurnTheirHueWithPitch) {
    GUI_LumarLookAndFeel look;
    look.setColour(Colour::tint, red);
    const auto boxAt = [&](int pitch, bool alternate) {
        // Lower than 12 pixels, the box has no text or level bar.
        return paintImage(40, 10,
                          [&](juce::Graphics& g) {
                              look.drawNoteEvent(g, {0, 0, 40, 10}, "C3", pitch, 100, alternate,
                                                 false);
                          })
            .getPixelAt(20, 5);
    };
    // Pitch 60 is the reference and keeps the tint as it is.
    EXPECT_EQ(boxAt(60, false), red);
    // 64 semitones make a quarter turn, so each one shifts the hue by 1/256, backwards for higher
    // notes.
    EXPECT_EQ(boxAt(60 + 64, false), red.withRotatedHue(-0.25f)) << "a quarter turn back";
    // 60 - 64 is -4, below the MIDI range, and still follows the same rule.
    EXPECT_EQ(boxAt(60 - 64, false), red.withRotatedHue(0.25f));
    // The alternate flag adds half a turn, whatever the pitch gives; here the pitch gives none.
    EXPECT_EQ(boxAt(60, true), red.withRotatedHue(0.5f));
}

TEST(BarSlider, FillsFromTheStartOrFromTheMiddle) {
    GUI_LumarLookAndFeel look;
    juce::Slider bar(juce::Slider::LinearBar, juce::Slider::NoTextBox);
    bar.setColour(juce::Slider::trackColourId, blue);
    bar.setColour(juce::Slider::backgroundColourId, green);
    bar.setLookAndFeel(&look);
    bar.setSize(100, 10);
    const auto pixelsAt = [&](double minimum, double value) {
        // The range goes first, because a slider holds its value inside the current range: -0.5
        // set under 0 to 1 would end up as 0.
        bar.setRange(minimum, 1.0);
        bar.setValue(value);
        const auto image = snapshot(bar);
        // Two samples lie on each side of the middle at 50, clear of the edges where the fill
        // could be blended.
        return std::vector{image.getPixelAt(10, 5), image.getPixelAt(40, 5),
                           image.getPixelAt(60, 5), image.getPixelAt(90, 5)};
    };
    // From 0 to 1, the value 0.5 fills the left 50 of 100 pixels.
    EXPECT_EQ(pixelsAt(0.0, 0.5), (std::vector{blue, blue, green, green}));
    // The alpha of 0.66 is expected in the finished image, so the opaque background must not lie
    // beneath the shaded half.
    const auto shade = blue.withMultipliedBrightness(0.3f).withAlpha(0.66f);
    // At the centre no track shows: the left half is shaded, the right half background.
    const auto centred = pixelsAt(-1.0, 0.0);
    EXPECT_TRUE(isClose(centred[0], shade)) << centred[0].toString();
    EXPECT_TRUE(isClose(centred[1], shade)) << centred[1].toString();
    EXPECT_EQ(centred[2], green);
    EXPECT_EQ(centred[3], green);
    // A negative value fills from the value to the centre.
    const auto negative = pixelsAt(-1.0, -0.5);
    EXPECT_TRUE(isClose(negative[0], shade)) << negative[0].toString();
    EXPECT_EQ(negative[1], blue);
    EXPECT_EQ(negative[2], green);
    bar.setLookAndFeel(nullptr);
}

TEST(ProgressBar, ANegativeProgressShowsTheTrackOnly) {
    GUI_LumarLookAndFeel look;
    double progress = 0.0;
    // The bar keeps a reference to the variable, which therefore has to be declared first. The
    // progress that is drawn comes from the argument below, not from it.
    juce::ProgressBar owner(progress);
    // JUCE uses a progress below zero for work of unknown length. Here it must leave the left end
    // in the track's colour, where 0.5 fills it.
    for (const auto& [shown, left] :
         {std::pair(-0.5, juce::Colour(0xff101010)), {0.5, juce::Colour(0xff4284ff)}}) {
        const auto image = paintImage(100, 10, [&](juce::Graphics& g) {
            look.drawProgressBar(g, owner, 100, 10, shown, {});
        });
        EXPECT_EQ(image.getPixelAt(5, 5), left) << shown;
        EXPECT_EQ(image.getPixelAt(95, 5), juce::Colour(0xff101010)) << shown;
    }
}

TEST(ShadowImages, AreKeyedBySizeBlurAndColourAndKept) {
    GUI_LumarLookAndFeel look;
    juce::Path wire;
    wire.addRectangle(3.5f, 2.0f, 20.0f, 10.0f);
    // The key is passed by reference and the call extends it, so the second request needs a fresh
    // string. Passing the first one again would append to the finished key.
    juce::String key("wire");
    const auto& image = look.getShadowImage(key, wire, 4, juce::Colours::black);
    // The path runs from 3.5 to 23.5 and touches pixel columns 3 to 23, which makes 21 and not 20.
    // After it come the height, the blur radius and the colour as ARGB.
    EXPECT_EQ(key, "wire21x10b4cff000000");
    // The blur needs its radius of 4 as a margin on each side, hence 8 more in both directions.
    EXPECT_EQ(image.getBounds(), juce::Rectangle(0, 0, 21 + 8, 10 + 8));
    juce::String again("wire");
    // The same address means that the stored image was returned and not painted again.
    EXPECT_EQ(&look.getShadowImage(again, wire, 4, juce::Colours::black), &image);

    const DialStyle style;
    // The body fits inside twice the blur radius of 20 from each edge of the doubled image.
    const auto& dial = look.getDialShadowImage(style, {0.0f, 0.0f, 100.0f, 100.0f}, red);
    EXPECT_EQ(dial.getBounds(), juce::Rectangle(0, 0, 200, 200)) << "twice the size";
    EXPECT_GT(dial.getPixelAt(100, 100).getAlpha(), 200);
    EXPECT_EQ(dial.getPixelAt(0, 0).getAlpha(), 0);
    // Only the size of the area counts, not its position, so dials of one style and size share a
    // shadow.
    EXPECT_EQ(&look.getDialShadowImage(style, {10.0f, 5.0f, 100.0f, 100.0f}, red), &dial);
    // Another colour gets an image of its own.
    EXPECT_NE(&look.getDialShadowImage(style, {0.0f, 0.0f, 100.0f, 100.0f}, blue), &dial);
}

TEST(DialStyles, ANameNeverSetGetsTheBuiltInStyleAndKeepsIt) {
    GUI_LookAndFeel look;
    const auto& style = look.getDialStyle("fresh");
    EXPECT_EQ(style.shapeBody, "circle");
    EXPECT_EQ(style.shapeTop, "circle");
    EXPECT_TRUE(style.bitmapName.empty());
    EXPECT_EQ(style.labelWidth, 64);
    EXPECT_EQ(style.shadowBlur, 20);
    EXPECT_FLOAT_EQ(style.labelOffsetY, -4.0f);
    EXPECT_FLOAT_EQ(style.pointerLength, 0.75f);
    EXPECT_FLOAT_EQ(style.lightAngleMin, -5.0f);

    // The getter returns a constant reference to the look's own style, so a copy is changed and
    // handed back through the setter.
    DialStyle changed = style;
    changed.ringWidth = 7.0f;
    look.setDialStyle("fresh", changed);
    EXPECT_FLOAT_EQ(look.getDialStyle("fresh").ringWidth, 7.0f);
    // Changing one name must leave the built-in values for other names alone.
    EXPECT_FLOAT_EQ(look.getDialStyle("other").ringWidth, 2.5f);
}

struct ScrollBars : testing::Test {
    ScrollBars() {
        // Three different colours tell background, thumb and hover tint apart in the samples.
        bar.setColour(juce::ScrollBar::backgroundColourId, red);
        bar.setColour(juce::ScrollBar::thumbColourId, green);
        bar.setColour(juce::ScrollBar::trackColourId, blue);
        bar.setSize(12, 100);
    }

    juce::Image paint(int thumbStart, int thumbSize, bool isMouseOver) {
        return paintImage(12, 100, [&](juce::Graphics& g) {
            // The bar is drawn as vertical and never as pressed. Thumb start and size are in
            // pixels along its 100 pixel height.
            look.drawScrollbar(g, bar, 0, 0, 12, 100, true, thumbStart, thumbSize, isMouseOver,
                               false);
        });
    }

    GUI_LumarLookAndFeel look;
    juce::ScrollBar bar{true};
};

TEST_F(ScrollBars, AThumbOverTheWholeBarIsLeftOut) {
    // A thumb of 100 pixels fills the bar, so there is nothing to scroll. Without the mouse over
    // it, the bar stays blank altogether.
    EXPECT_TRUE(isBlank(paint(0, 100, false).getPixelAt(6, 50)));
    const auto hovered = paint(0, 100, true);
    EXPECT_EQ(hovered.getPixelAt(6, 50), red) << "only the background, under the mouse";
    EXPECT_TRUE(isBlank(hovered.getPixelAt(0, 0))) << "with round ends";
}

TEST_F(ScrollBars, AnInsetSquaresTheBackgroundAndNarrowsTheThumb) {
    // The inset is a property on the component itself, so it affects this bar alone and not others
    // drawn by the same look.
    bar.getProperties().set("inset", 2);
    const auto hovered = paint(20, 40, true);
    EXPECT_EQ(hovered.getPixelAt(0, 0), red);
    const auto idle = paint(20, 40, false);
    EXPECT_TRUE(isBlank(idle.getPixelAt(1, 40)));
    // The inset of 2 applies on both sides: 12 - 2 x 2 = 8 columns, from 2 to 9. Row 40 is the
    // middle of the thumb, which runs from 20 to 60, away from its ends.
    EXPECT_EQ(idle.getPixelAt(2, 40), green);
    EXPECT_EQ(idle.getPixelAt(9, 40), green);
    EXPECT_TRUE(isBlank(idle.getPixelAt(10, 40))) << "4 pixels narrower than the bar";
    // Under the mouse the thumb is mixed half and half with the track colour.
    EXPECT_EQ(hovered.getPixelAt(6, 40), green.interpolatedWith(blue, 0.5f));
}

struct TableHeaders : testing::Test {
    TableHeaders() {
        header.setColour(Colour::text, juce::Colours::white);
        header.setLookAndFeel(&look);
    }
    // Runs before the members are destroyed, so the header lets go of the look while both still
    // exist.
    ~TableHeaders() override { header.setLookAndFeel(nullptr); }

    juce::Image paint(const juce::String& name, int flags) {
        return paintImage(120, 24, [&](juce::Graphics& g) {
            // Column id, size and mouse state stay fixed, so two pictures can differ only by name
            // and flags.
            look.drawTableHeaderColumn(g, header, name, 1, 120, 24, false, false, flags);
        });
    }

    static int inkIn(const juce::Image& image, juce::Rectangle<int> area) {
        int ink = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ink += image.getPixelAt(x, y).getAlpha() > 64 ? 1 : 0;
        return ink;
    }

    GUI_LumarLookAndFeel look;
    juce::TableHeaderComponent header;
};

TEST_F(TableHeaders, IconColumnsShowTheirIconWhateverTheirFlags) {
    using H = juce::TableHeaderComponent;
    const auto plain = paint("Like", 0);
    EXPECT_GT(inkIn(plain, {0, 0, 120, 24}), 20);
    // Sorting flags would add a chevron to a text column. For an icon column the two pictures have
    // to match pixel by pixel.
    const auto sorted = paint("Like", H::sortable | H::sortedBackwards);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(plain.getPixelAt(x, y), sorted.getPixelAt(x, y)) << x << ", " << y;
    EXPECT_GT(inkIn(paint("Icon", 0), {0, 0, 120, 24}), 20);
}

TEST_F(TableHeaders, ASortedColumnPointsItsChevronTheWayItSorts) {
    using H = juce::TableHeaderComponent;
    const auto unsorted = paint("Name", H::sortable);
    const auto down = paint("Name", H::sortable | H::sortedBackwards);
    const auto up = paint("Name", H::sortable | H::sortedForwards);

    // The chevron is all that differs, right of the text.
    juce::Rectangle<int> chevron;
    // Collects the bounding box of all pixels in which the sorted header differs from the unsorted
    // one. Only the downward picture is measured, and the same columns are then used for the
    // upward one.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            if (unsorted.getPixelAt(x, y) != down.getPixelAt(x, y))
                chevron = chevron.isEmpty() ? juce::Rectangle(x, y, 1, 1)
                                            : chevron.getUnion({x, y, 1, 1});
    // An empty box would make the column positions below meaningless, so the test stops here.
    ASSERT_FALSE(chevron.isEmpty());
    EXPECT_GT(chevron.getX(), 30);

    // Its tip is the middle column's lowest ink pointing down, its highest pointing up.
    const auto inkRows = [&](const juce::Image& image, int x) {
        // Spans the inked rows of one column, from the first to the last, and stays empty if the
        // column has no ink.
        juce::Range<int> rows;
        for (int y = 0; y < 24; ++y)
            if (image.getPixelAt(x, y).getAlpha() > 64)
                rows = rows.isEmpty() ? juce::Range(y, y + 1) : rows.getUnionWith(y);
        return rows;
    };
    // The edge is taken one column inside the box, where the chevron's arm has enough ink to
    // count.
    const int middle = chevron.getCentreX(), edge = chevron.getX() + 1;
    // Rows grow downwards, so a tip pointing down has the larger end in the middle column, and a
    // tip pointing up has the smaller start.
    EXPECT_GT(inkRows(down, middle).getEnd(), inkRows(down, edge).getEnd());
    EXPECT_LT(inkRows(up, middle).getStart(), inkRows(up, edge).getStart());
}

TEST(DialMouse, OnlyTheMainEditorsDialsMoveUnbounded) {
    // The knob is both a slider and a Dial, and the plain slider is not. That difference alone
    // decides the answer in the main look, while the retro look refuses the knob as well.
    struct Knob final : juce::Slider, Dial {
        Appearance getDialAppearance() const override { return {}; }
    };
    Knob knob;
    juce::Slider plain;
    GUI_LumarLookAndFeel main;
    GUI_RetroLookAndFeel retro;
    auto preferences = Preferences::getInstance();
    // The preferences object is shared with the rest of the program, so its value is saved here
    // and put back at the end. The loop uses EXPECT only: a failing ASSERT would return early and
    // leave the changed setting to later tests.
    const bool saved = preferences->unboundedMouse;
    for (const bool unbounded : {true, false}) {
        preferences->unboundedMouse = unbounded;
        EXPECT_EQ(main.useUnboundedMouseMovement(knob), unbounded);
        EXPECT_FALSE(main.useUnboundedMouseMovement(plain));
        EXPECT_FALSE(retro.useUnboundedMouseMovement(knob));
    }
    preferences->unboundedMouse = saved;
}

} // namespace
} // namespace Kivo::test
