/*
 * Calls the look's layout and drawing methods directly, mostly into small images, and reads single
 * pixels to check tooltips, scroll bars, text field outlines and switches. The probes are chosen
 * so that one pixel tells two states apart, which ties them to the sizes set in the same test.
 * Several tests change one widget step by step, so their later checks rely on the state left by
 * the earlier ones.
 */
#include "support/MessageLoop.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

/// Columns of row `y` from the left edge in which anything was painted.
int paintedFromLeft(const juce::Image& image, int y) {
    // Partly transparent pixels count too, so an edge 1.5 pixels wide gives 2. A clear first
    // column gives 0, whatever is painted further right.
    int count = 0;
    while (count < image.getWidth() && image.getPixelAt(count, y).getAlpha() > 0)
        ++count;
    return count;
}

TEST(Tooltip, FadesMarkedLinesAndDropsEveryMark) {
    LookAndFeel look;
    const auto ink = look.findColour(juce::TooltipWindow::textColourId);
    const auto faded =
        ink.interpolatedWith(look.findColour(juce::TooltipWindow::backgroundColourId), 0.5f);
    // The first line has its mark in the middle and keeps the full text colour; the second starts
    // with one and is drawn halfway to the background. Neither mark may be shown.
    const auto layout = look.layoutTooltipText("Cutoff #1\n#Drag with Shift");
    ASSERT_EQ(layout.getNumLines(), 2);
    EXPECT_EQ(layout.getLine(0).runs[0]->colour, ink);
    EXPECT_EQ(layout.getLine(1).runs[0]->colour, faded);
    // "Cutoff 1" without its mark: eight glyphs in the first line.
    int glyphs = 0;
    for (const auto* run : layout.getLine(0).runs)
        glyphs += run->glyphs.size();
    EXPECT_EQ(glyphs, 8);
}

TEST(Tooltip, OpensAwayFromTheNearerEdgesAndStaysInside) {
    LookAndFeel look;
    const juce::Rectangle<int> screen(0, 0, 1000, 800);
    // This first call only measures the tip; the width and height do not depend on the mouse, so
    // the cases reuse them.
    const auto size = look.getTooltipBounds("Cutoff", {100, 100}, screen);
    const int w = size.getWidth(), h = size.getHeight();
    struct Case {
        juce::Point<int> mouse;
        juce::Rectangle<int> expected;
    };
    // Left of and above the middle of the screen the tip opens 12 pixels right and 4 below the
    // mouse. Past x 500 its right edge meets the mouse, and past y 400 it ends 4 above: from (900,
    // 700) it would start at 900 - w and 700 - (h + 4).
    for (const auto& [mouse, expected] : {
             Case{{100, 100}, {112, 104, w, h}},
             Case{{900, 100}, {900 - w, 104, w, h}},
             Case{{100, 700}, {112, 700 - (h + 4), w, h}},
             Case{{1, 1}, {13, 5, w, h}},
             Case{{999, 799}, {999 - w, 799 - (h + 4), w, h}},
         })
        EXPECT_EQ(look.getTooltipBounds("Cutoff", mouse, screen), expected) << mouse.toString();
    // 560 is past the area's middle at 550, so the tip opens to the left, and a start before 500
    // is moved back to the area's edge.
    EXPECT_EQ(look.getTooltipBounds("Cutoff", {560, 100}, {500, 0, 100, 800}).getX(), 500)
        << "clamped into a narrow area";
}

TEST(ScrollBar, DrawsNoThumbThatFillsTheBarAndNoTrackAtRest) {
    LookAndFeel look;
    juce::ScrollBar bar(true);
    bar.setBounds(0, 0, 12, 200);
    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::red);
    const auto paint = [&](int thumbStart, int thumbSize, bool isOver) {
        return paintImage(12, 200, [&](juce::Graphics& g) {
            look.drawScrollbar(g, bar, 0, 0, 12, 200, true, thumbStart, thumbSize, isOver, false);
        });
    };
    EXPECT_TRUE(isBlank(paint(0, 200, false)));
    // The thumb covers rows 50 to 109, so row 80 probes the thumb and row 20 the bare track.
    const auto atRest = paint(50, 60, false);
    EXPECT_EQ(atRest.getPixelAt(6, 20).getAlpha(), 0) << "no track without the pointer";
    EXPECT_GT(atRest.getPixelAt(6, 80).getAlpha(), 0);
    EXPECT_EQ(paintedFromLeft(atRest, 80), 0) << "inset by 4 at rest";
    const auto hovered = paint(50, 60, true);
    EXPECT_EQ(hovered.getPixelAt(6, 20), juce::Colours::red);
}

// The editor sits in a real window so that it can take the keyboard focus, but the outline is
// drawn on its own into a blank image, free of the field's background and text.
struct Outline : testing::Test, WindowWithLook<LookAndFeel> {
    Outline() {
        window.add(editor, {10, 10, 120, 24});
        editor.getProperties().set("borderWidth", 3.0);
        editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::red);
    }
    juce::Image outline() {
        return paintImage(
            120, 24, [&](juce::Graphics& g) { look.drawTextEditorOutline(g, 120, 24, editor); });
    }
    juce::TextEditor editor;
};

TEST_F(Outline, IsThickerAndInTheFocusColourWhileTheFieldIsFocused) {
    const auto resting = outline();
    EXPECT_EQ(paintedFromLeft(resting, 12), 2) << "half the border width, 1.5 pixels";
    // Only the hue counts here, so the pixel's alpha is set to full before comparing.
    EXPECT_EQ(resting.getPixelAt(0, 12).withAlpha(1.0f), juce::Colours::red);

    editor.grabKeyboardFocus();
    const auto focused = outline();
    EXPECT_EQ(paintedFromLeft(focused, 12), 3);
    EXPECT_EQ(focused.getPixelAt(1, 12), look.findColour(juce::TextEditor::focusedOutlineColourId));

    // The focus is not given up before this step, so the thin outline comes from the read-only
    // state.
    editor.setReadOnly(true);
    EXPECT_EQ(paintedFromLeft(outline(), 12), 2) << "a read-only field shows no focus";
    editor.setEnabled(false);
    EXPECT_TRUE(isBlank(outline()));
}

TEST(Switch, PutsTheKnobAtEitherEndAndGreysItWhenDisabled) {
    LookAndFeel look;
    juce::ToggleButton toggle;
    toggle.setBounds(0, 0, 60, 20);
    const auto knobAt = [&](int x) {
        const auto image = paintImage(
            60, 20, [&](juce::Graphics& g) { look.drawToggleButton(g, toggle, false, false); });
        return image.getPixelAt(x, 10);
    };
    // The knob's centre: 10 pixels in when off, 1.66 x 20 - 10 in when on.
    const juce::Colour lightGrey(0xffd3d3d3);
    EXPECT_EQ(knobAt(10), lightGrey);
    toggle.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(knobAt(23), juce::Colours::white);
    // The switch stays on, so the knob is still looked for at column 23.
    toggle.setEnabled(false);
    const auto grey = knobAt(23);
    EXPECT_EQ(grey.getSaturation(), 0.0f);
    EXPECT_NEAR(grey.getBrightness(), 0.375f, 0.01f);
}

} // namespace
} // namespace Kivo::test
