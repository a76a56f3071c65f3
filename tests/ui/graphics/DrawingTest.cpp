/*
 * Checks drawing helpers and widgets by their visible results: waveform pixels, the number of
 * cached shadows, component alpha, snapped window sizes and cleaned text. The waveform tests give
 * a view its size and colours before the buffer, then read pixels from a snapshot; with a height
 * of 40 the zero line lies at row 20 and a sample of 0.5 reaches 10 rows up. The other tests drive
 * one object through a few states and compare numbers worked out from the values they set.
 */
#include "ui/graphics/Drawing.h"
#include "ui/editor/base/BoundsConstrainer.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/Shadows.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/Disabler.h"
#include "ui/widgets/waveforms/BufferRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

TEST(Waveform, DrawsOnlyItsBackgroundWithoutWidthHeightOrSamples) {
    juce::AudioBuffer<float> note(2, 4800);
    for (int i = 0; i < note.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            note.setSample(channel, i, std::sin(0.05f * static_cast<float>(i)));
    juce::AudioBuffer<float> empty(2, 0);
    const juce::Colour background(0xff23272a);

    // Each case lacks one thing: width, height or samples.
    for (const auto& [width, height, samples] :
         {std::tuple(0, 40, &note), {120, 0, &note}, {120, 40, &empty}}) {
        BufferRenderer view;
        view.setSize(width, height);
        view.setBuffer(*samples);
        view.setDisplayMode(100);
        view.setData({10, 4000});
        // The view gets its buffer at the size under test and its full size only now, so that the
        // snapshot has pixels at every probed spot. The spots must still show plain background
        // after growing.
        view.setSize(120, 40);
        const auto picture = snapshot(view);
        for (const auto& spot : {juce::Point(5, 20), {60, 20}, {60, 5}, {115, 30}})
            EXPECT_EQ(picture.getPixelAt(spot.x, spot.y), background)
                << width << " x " << height << " at " << spot.toString();
    }
}

TEST(Waveform, EveryBarTouchesTheZeroLineInTheColourOfItsSide) {
    // 400 samples over 100 pixels put 4 in each column. The 200 given to setDisplayMode is
    // therefore column 50, and the silence from sample 300 starts at column 75, so columns 25, 60
    // and 90 probe the first colour, the second colour and the silence.
    const juce::Colour first(0xffff0000), second(0xff00ff00), background(0xff000000);
    juce::AudioBuffer<float> level(1, 400);
    level.clear();
    for (int i = 0; i < 300; ++i)
        level.setSample(0, i, 0.5f); // then 100 samples of silence

    BufferRenderer view;
    view.setColours(first, second, background);
    view.setSize(100, 40);
    view.setBuffer(level);
    view.setDisplayMode(200);
    const auto picture = snapshot(view);

    // Amplitude 1 is 20 pixels above the middle: the bar reaches from the middle to 10 pixels up.
    EXPECT_EQ(picture.getPixelAt(25, 15), first);
    EXPECT_EQ(picture.getPixelAt(25, 19), first);
    EXPECT_EQ(picture.getPixelAt(25, 8), background);
    EXPECT_EQ(picture.getPixelAt(25, 24), background) << "nothing below the zero line";
    EXPECT_GT(picture.getPixelAt(60, 15).getGreen(), 200) << "the second colour from the split";
    EXPECT_LT(picture.getPixelAt(60, 15).getRed(), 40) << "under a faint tint";

    // Silence is thickened to 5 pixels of amplitude: 2.5 pixels about the middle.
    EXPECT_GT(picture.getPixelAt(90, 19).getGreen(), 200);
    EXPECT_GT(picture.getPixelAt(90, 20).getGreen(), 200);
    // 2.5 pixels either way of row 20 span 17.5 to 22.5, so rows 19 and 20 are filled while 16 and
    // 23 stay dark.
    EXPECT_LT(picture.getPixelAt(90, 16).getGreen(), 60);
    EXPECT_LT(picture.getPixelAt(90, 23).getGreen(), 60);
}

TEST(Waveform, FillsEveryColumnUpToTheRightEdge) {
    const juce::Colour first(0xffff0000), background(0xff000000);
    // The sizes include ones where the samples do not divide evenly among the columns. With 641
    // samples on 640 pixels, rounding up to 2 samples a column would use them up after 321 columns
    // and leave the right half empty.
    for (const auto& [width, samples] :
         {std::pair(1, 1), {7, 7}, {7, 8}, {333, 1000}, {100, 100'001}, {640, 641}}) {
        juce::AudioBuffer<float> level(1, samples);
        juce::FloatVectorOperations::fill(level.getWritePointer(0), 0.5f, samples);
        BufferRenderer view;
        view.setColours(first, first, background);
        view.setSize(width, 40);
        view.setBuffer(level);
        const auto picture = snapshot(view);
        // The last column is cut by the slope down to the zero line beyond the edge.
        for (const int x : {0, width / 2, width - 1})
            EXPECT_GT(picture.getPixelAt(x, 15).getRed(), 200)
                << width << " x " << samples << " at " << x;
    }
}

// JUCE does not paint what lies behind an opaque component, so claiming opacity with a translucent
// background or masked corners would leave stale pixels there. A full alpha and a mask of 0 are
// both needed.
TEST(Waveform, IsOpaqueOnlyWhenItPaintsEveryPixel) {
    for (const auto& [background, mask, opaque] : {std::tuple(juce::Colour(0xff23272a), 0, true),
                                                   {juce::Colour(0x8023272a), 0, false},
                                                   {juce::Colours::transparentBlack, 0, false},
                                                   {juce::Colour(0xff23272a), 15, false}}) {
        BufferRenderer view;
        view.setColours(juce::Colours::yellow, juce::Colours::green, background);
        view.setCornerMask(mask);
        EXPECT_EQ(view.isOpaque(), opaque) << background.toString() << " " << mask;
    }
}

TEST(Shadows, PanelsOfOneSizeShareOneImage) {
    LookAndFeel look;
    paintImage(300, 300, [&](juce::Graphics& g) {
        // Two panels of 80 by 40 at different places must share an entry, so position cannot be
        // part of what identifies a cached image. The third call, with zero extent, must add none.
        for (const auto& area : {juce::Rectangle(20, 20, 80, 40), {150, 200, 80, 40}})
            drawCachedShadow(look, g, area, {0, 2}, 20, juce::Colours::black, 3.0f);
        drawCachedShadow(look, g, {10, 10, 1, 1}, {}, 0, juce::Colours::black, 0.0f);
    });
    EXPECT_EQ(look.shadowCache.size(), 1u);
}

// Components keep their alpha in eight bits.
TEST(Enablement, NestedDisablersDimOnce) {
    juce::LookAndFeel_V4 plain;
    Disabler outer, inner;
    outer.setLookAndFeel(&plain);
    outer.addAndMakeVisible(inner);
    inner.setEnabled(false);
    EXPECT_NEAR(inner.getAlpha(), 0.5f, 0.01f);
    outer.setEnabled(false);
    EXPECT_NEAR(outer.getAlpha(), 0.5f, 0.01f);
    // The outer disabler now dims the whole subtree, so the inner one goes back to full alpha;
    // otherwise the two would multiply to 0.25. It is still disabled itself and dims again once
    // the outer one is enabled.
    EXPECT_FLOAT_EQ(inner.getAlpha(), 1.0f);
    outer.setEnabled(true);
    EXPECT_NEAR(inner.getAlpha(), 0.5f, 0.01f);

    inner.alphaMultiplier = 0.5f;
    // The inner disabler is already disabled, and JUCE reports no change when the state stays the
    // same. Enabling it first makes the next call a real change that applies the multiplier: 0.5 x
    // 0.5 = 0.25.
    inner.setEnabled(true);
    inner.setEnabled(false);
    EXPECT_NEAR(inner.getAlpha(), 0.25f, 0.01f);
    outer.setLookAndFeel(nullptr);
}

TEST(WindowSize, SnapsToStepsOfFivePercent) {
    ComponentBoundsConstrainer constrainer;
    setupResizeLimits(constrainer, 1466, 942);
    // The limits are a quarter and twice the base size, and replace whatever limits were set
    // before.
    constrainer.setSizeLimits(366, 942 / 4, 2932, 942 * 2);
    constrainer.setFixedAspectRatio(1466.0 / 942.0);
    constrainer.snapping = true;
    const juce::Rectangle previous(0, 0, 1466, 942);
    // 1000 / 1466 is 68.2 percent, which snaps to 70: 1026.2 by 659.4, cut to 1026 by 659. A width
    // of 4000 stops at the upper limit of 200 percent.
    for (const auto& [proposedWidth, width, height] :
         {std::tuple(1000, 1026, 659), {1466, 1466, 942}, {4000, 2932, 1884}}) {
        juce::Rectangle bounds(0, 0, proposedWidth, 942);
        // Only the right edge is being dragged, so the height follows from the width and the fixed
        // ratio. The 8000 pixel area is too large to interfere.
        constrainer.checkBounds(bounds, previous, {0, 0, 8000, 8000}, false, false, false, true);
        EXPECT_EQ(bounds.getWidth(), width) << proposedWidth;
        EXPECT_EQ(bounds.getHeight(), height) << proposedWidth;
    }
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

// Each replaced character gives exactly one space, so two control characters give two. The sharp s
// has the byte 0x9f in its UTF-8 form and must survive, which it would not if bytes were tested
// instead of characters.
TEST(DrawableText, ShowsEveryBreakButTheLineFeedAndEveryControlCharacterAsASpace) {
    const struct {
        juce::String text, shown;
    } cases[] = {
        {"Piano/Soft", "Piano/Soft"},
        {"two\nlines\tand a tab", "two\nlines\tand a tab"},
        {juce::String::charToString(0x85) + "x", " x"},   // next line
        {juce::String::charToString(0x1c) + "x", " x"},   // file separator, a paragraph break
        {juce::String::charToString(0x2029) + "x", " x"}, // paragraph separator
        {juce::String::charToString(0x2028) + "x", " x"}, // line separator
        {"a\rb", "a b"},
        {juce::String::charToString(0x7f) + juce::String::charToString(0x9f), "  "},
        {juce::String::fromUTF8("Stra\xc3\x9f"
                                "e"),
         juce::String::fromUTF8("Stra\xc3\x9f"
                                "e")},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(drawableText(text), shown) << text.toStdString();
}

} // namespace
} // namespace Kivo::test
