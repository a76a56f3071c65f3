// The pictures of the effects: their colour follows the panel's kind and the effect's amount and
// greys when disabled; the histogram keeps one value per column, newest last.

#include "dsp/core/taps/ScopeFifo.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/visuals/AccentColourSource.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"
#include "ui/widgets/visuals/GUI_Histogram.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// The blends below are worked out from these two: half-way between them, red is (0x20 + 0x80) / 2
// = 0x50 and green (0xc0 + 0x80) / 2 = 0xa0.
const juce::Colour accent{0xff20c0ff}, dry{0xff808080};

// Stands in for an effect's panel: the picture finds the accent's colour id through its parent.
// The override is already in effect when the constructor's body adds the child.
struct Panel : juce::Component, AccentColourSource {
    Panel() {
        setColour(Colour::fx2, accent);
        setColour(Colour::fxDry, dry);
        addAndMakeVisible(visual);
    }
    int getAccentColourId() const override { return Colour::fx2; }

    GUI_FX_Visualization visual;
};

/// The picture itself carries the colours, as it reads them without inheriting.
void colourPicture(GUI_FX_Visualization& visual) {
    visual.setColour(Colour::fx2, accent);
    visual.setColour(Colour::fxDry, dry);
}

// Compares channel by channel with a tolerance of 1, as a blend can fall between two steps: blue
// half-way from 0x80 to 0xff is 191.5.
void expectColour(juce::Colour actual, juce::Colour expected) {
    for (auto [a, e] : {std::pair{actual.getRed(), expected.getRed()},
                        {actual.getGreen(), expected.getGreen()},
                        {actual.getBlue(), expected.getBlue()},
                        {actual.getAlpha(), expected.getAlpha()}})
        EXPECT_NEAR(int(a), int(e), 1)
            << actual.toDisplayString(true) << " " << expected.toDisplayString(true);
}

TEST(Visualization, TakesThePanelsAccentAndFadesToDryAsTheAmountFalls) {
    Panel panel;
    EXPECT_EQ(panel.visual.getColourId(), Colour::fx2);
    colourPicture(panel.visual);
    struct Case {
        float amount;
        juce::Colour line;
    };
    // The accent is reached in full at an amount of 0.25 and holds above it, so 0.125 is the
    // half-way point. The fill is the line's colour at a quarter of its alpha.
    const Case cases[] = {
        {0.0f, dry},
        {0.125f, juce::Colour(0xff50a0c0)}, // half-way, worked out channel by channel
        {0.25f, accent},
        {0.9f, accent},
    };
    for (const auto& c : cases) {
        panel.visual.setValue1(c.amount);
        expectColour(panel.visual.getLineColour(1.0f), c.line);
        expectColour(panel.visual.getFillColour(1.0f), c.line.withMultipliedAlpha(0.25f));
    }
}

TEST(Visualization, GreysUnderADisabledParentAndKeepsItsAlpha) {
    Panel panel;
    colourPicture(panel.visual);
    // Only the parent is disabled; the picture counts as disabled through it.
    panel.setEnabled(false);
    const auto grey = panel.visual.getLineColour(0.5f);
    EXPECT_FLOAT_EQ(grey.getSaturation(), 0.0f);
    // The accent's strongest channel is 0xff, a brightness of 1, so the grey comes out at 0.375.
    EXPECT_NEAR(grey.getBrightness(), accent.getBrightness() * 0.375f, 0.01f);
    EXPECT_NEAR(grey.getFloatAlpha(), 0.5f, 0.01f);
}

TEST(Visualization, OrdersItsRangeAndClampsItsArea) {
    GUI_FX_Visualization visual;
    // Given the wrong way round, the ends are swapped rather than refused.
    visual.setRange(5.0f, 2.0f);
    EXPECT_EQ(visual.getLow(), 2.0f);
    EXPECT_EQ(visual.getHigh(), 5.0f);

    visual.setBounds(0, 0, 100, 1);
    // A single pixel is less than the margins take, and the height stops at zero instead of going
    // negative.
    EXPECT_EQ(visual.getArea().getHeight(), 0.0f);
    visual.setBounds(0, 0, 100, 41);
    // The normalised middle and corners land on the area.
    const auto middle = juce::Point(0.5f, 0.0f).transformedBy(visual.getTransform());
    EXPECT_FLOAT_EQ(middle.x, 50.0f);
    EXPECT_FLOAT_EQ(middle.y, 20.5f);
    const auto top = juce::Point(1.0f, -1.0f).transformedBy(visual.getTransform());
    EXPECT_FLOAT_EQ(top.x, 100.0f);
    // Normalised y runs from -1 at the top to 1 at the bottom, so the top lies 19.95 above the
    // middle at 20.5, just inside the component.
    EXPECT_NEAR(top.y, 0.55f, 1e-4f);
}

struct HistogramTest : testing::Test {
    HistogramTest() { histogram.setSource(&fifo, false, Colour::text, 1.0f, -1.0f); }

    void push(int from, int count) {
        // Each value is its index divided by 1000, so a value found in the history tells which
        // push it came from.
        for (int i = from; i < from + count; ++i)
            fifo.pushPeak(1, float(i) / 1000.0f);
    }
    void paint() {
        // At least one pixel wide, since a histogram without a size would otherwise give an image
        // that cannot be drawn on.
        juce::Image image(juce::Image::ARGB, std::max(histogram.getWidth(), 1), 20, true);
        juce::Graphics g(image);
        // Painting is also what moves the waiting values from the fifo into the history, so pushes
        // do not show there until it has run.
        histogram.paint(g);
    }

    ScopeFifo fifo{1024};
    GUI_Histogram histogram;
};

TEST_F(HistogramTest, KeepsTheNewestValuesInOrder) {
    histogram.setSize(100, 20);
    push(0, 250);
    paint();
    const auto& history = histogram.getHistory();
    ASSERT_EQ(history.size(), 100u);
    // Of 250 values, 100 columns keep the last 100: 0.150 comes first and 0.249 last, and the 150
    // older ones are read and dropped.
    for (size_t i = 0; i < history.size(); ++i)
        EXPECT_FLOAT_EQ(history[i], float(150 + i) / 1000.0f) << i;
    EXPECT_EQ(fifo.getNumReady(), 0);
}

TEST_F(HistogramTest, GrowsWithPaddingAndLeavesTheSourceAloneWhileDisabled) {
    histogram.setSize(50, 20);
    push(0, 50);
    paint();
    // Widening keeps the 50 old values at the front and fills the 30 new columns behind them with
    // -1, which no push here produces. It takes effect without another paint.
    histogram.setSize(80, 20);
    const auto& history = histogram.getHistory();
    ASSERT_EQ(history.size(), 80u);
    EXPECT_FLOAT_EQ(history[49], 0.049f);
    EXPECT_FLOAT_EQ(history[50], -1.0f);
    EXPECT_FLOAT_EQ(history[79], -1.0f);

    histogram.setEnabled(false);
    push(50, 10);
    paint();
    // A disabled histogram still paints but reads nothing, so all ten values are left waiting.
    EXPECT_EQ(fifo.getNumReady(), 10);
}

} // namespace
} // namespace Kivo::test
