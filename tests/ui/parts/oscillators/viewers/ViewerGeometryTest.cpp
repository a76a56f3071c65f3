/*
 * Checks the arithmetic behind the oscillator views with plain numbers, without opening an editor.
 * Most cases pass a rectangle and a value to a free function and compare the coordinates, operator
 * index or text that comes back. Inverse functions are tested against each other: boxes are laid
 * out and then hit at their centres, and texts are parsed back to the values they came from. No
 * state passes from one test to another, so their order doesn't matter.
 */
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include "model/tables/FmDiagrams.h"

#include <gtest/gtest.h>

#include <numeric>

namespace OSHelpers::OSC {
namespace {

// Reads x1 and y1, the end point of a move or a line; for a curve they would be a control point,
// so this suits paths of straight segments.
std::vector<juce::Point<float>> pointsOf(const juce::Path& path) {
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        points.push_back({it.x1, it.y1});
    return points;
}

TEST(WaveformPath, OnePointPerColumnAtTheMeanOfItsSamples) {
    // Ten samples into four columns: 2.5 each, the fractions carried on.
    const std::vector<float> samples{1, 1, 1, -1, -1, 0, 0, 0, 0.5f, 0.5f};
    // The columns take 2, 3, 2 and 3 samples. The second averages 1, -1, -1 to -1/3, so its y is
    // 50 + 50/3, about 66.7. Two extra points on the middle line, 2 px beyond either side of the
    // area (10 - 2 and 14 + 2), bring the count to six.
    const auto points = pointsOf(waveformToPath(samples, {10, 0, 4, 100}));
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front(), juce::Point<float>(8, 50));
    EXPECT_EQ(points.back(), juce::Point<float>(16, 50));
    const float means[] = {1.0f, -1.0f / 3.0f, 0.0f, 1.0f / 3.0f};
    for (int column = 0; column < 4; ++column) {
        EXPECT_FLOAT_EQ(points[size_t(column) + 1].x, 10.0f + float(column));
        EXPECT_NEAR(points[size_t(column) + 1].y, 50.0f - 50.0f * means[column], 1e-4f);
    }
}

TEST(WaveformPath, MoreColumnsThanSamplesAndNoSamplesStayInside) {
    // Eight columns share one sample and still get a point each, plus the two end points; with no
    // samples only two points remain.
    const auto wide = pointsOf(waveformToPath(std::vector<float>{1.0f}, {0, 0, 8, 10}));
    EXPECT_EQ(wide.size(), 10u);
    for (const auto& point : wide)
        EXPECT_GE(point.y, 0.0f);
    EXPECT_EQ(pointsOf(waveformToPath({}, {0, 0, 8, 10})).size(), 2u);
}

TEST(PreviewPitch, FollowsTheVoiceWithinItsRange) {
    struct Case {
        std::optional<float> pitch;
        float virtualAnalog, fm;
    };
    // No pitch gives a default note, and outer pitches stop at 42 and 70, or at 24 and 36 for FM.
    // Pitch 36 must give 24 for FM, so a plain clamp to 24..36 would fail.
    const Case cases[] = {{std::nullopt, 52.0f, 30.0f},
                          {20.0f, 42.0f, 24.0f},
                          {36.0f, 42.0f, 24.0f},
                          {96.0f, 70.0f, 36.0f},
                          {120.0f, 70.0f, 36.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(virtualAnalogPreviewNote(c.pitch), c.virtualAnalog, 1e-4f);
        EXPECT_NEAR(fmPreviewNote(c.pitch), c.fm, 1e-4f);
    }
}

TEST(PreviewPitch, PreRollPutsTheWindowsMiddleOnAPeriod) {
    for (const float note : {30.0f, 42.0f, 52.0f, 70.0f}) {
        const double period = previewWindowPeriod(note);
        const double middle = previewPreRoll(period) + previewLength / 2;
        const double periods = middle / period;
        // Dividing by the period turns the distance into periods, so a tolerance of 1 / period
        // lets the middle miss a period boundary by one unit of the window's length.
        EXPECT_NEAR(periods, std::round(periods), 1.0 / period) << note;
    }
}

TEST(FmDiagram, BoxesAreHalfOpenAndFollowTheTable) {
    const juce::Rectangle<float> bounds{0, 0, 115, 119};
    // Algorithm 10 puts all four in one row: A at column 0, D at column 3.
    const auto a = fmOperatorBox(bounds, 0.0f, 1.5f);
    EXPECT_EQ(fmOperatorAt(10, bounds, a.getCentre()), 0);
    EXPECT_EQ(fmOperatorAt(10, bounds, fmOperatorBox(bounds, 3.0f, 1.5f).getCentre()), 3);
    // The right edge is already outside while the top left corner is inside, so a point on a
    // shared edge can't belong to two boxes.
    EXPECT_EQ(fmOperatorAt(10, bounds, {a.getRight(), a.getCentreY()}), std::nullopt);
    EXPECT_EQ(fmOperatorAt(10, bounds, a.getTopLeft()), 0);
    // Algorithm 0 chains D over C over B over A.
    EXPECT_EQ(fmOperatorAt(0, bounds, fmOperatorBox(bounds, 1.5f, 0.0f).getCentre()), 3);
    // Valid algorithms are 0 to 10; a number outside them must give no operator, even at a point
    // that hits a box in algorithm 10.
    for (const int broken : {-1, 11, 127})
        EXPECT_EQ(fmOperatorAt(broken, bounds, a.getCentre()), std::nullopt);
}

TEST(FmDiagram, FeedbackGoesToTheOperatorsThatNothingModulates) {
    // One entry per algorithm, with its letters in alphabetical order, because the loop below
    // appends them from A to D.
    const char* table[] = {"D", "CD", "CD", "D", "D", "AD", "BCD", "BD", "D", "ABD", "ABCD"};
    for (int algorithm = 0; algorithm < 11; ++algorithm) {
        std::string takes;
        for (int op = 0; op < 4; ++op)
            if (fmTakesFeedback(algorithm, op))
                takes += char('A' + op);
        EXPECT_EQ(takes, table[algorithm]) << algorithm;
    }
    EXPECT_FALSE(fmTakesFeedback(11, 0));
    EXPECT_FALSE(fmTakesFeedback(0, 4));
}

TEST(FmPicker, ElevenButtonsLeaveTheFirstCellFree) {
    std::vector<juce::Rectangle<int>> buttons;
    for (int algorithm = 0; algorithm < 11; ++algorithm)
        buttons.push_back(fmPickerButton(algorithm));
    // Cells are 28 px apart from an origin of 3, four to a row. Algorithm n sits in cell n + 1, so
    // 10 lands in cell 11: column 3, row 2, at 3 + 84 and 3 + 56.
    EXPECT_EQ(buttons[0], juce::Rectangle<int>(31, 3, 25, 25));
    EXPECT_EQ(buttons[10], juce::Rectangle<int>(87, 59, 25, 25));
    for (const auto& button : buttons) {
        EXPECT_FALSE(button.intersects(juce::Rectangle<int>(3, 3, 25, 25)));
        EXPECT_TRUE(juce::Rectangle<int>(0, 0, 115, 87).contains(button));
    }
}

TEST(Harmonics, DragsDrawSquaredLevels) {
    const juce::Rectangle<float> bounds{0, 0, 200, 104};
    const auto area = harmonicsArea(bounds);
    EXPECT_FLOAT_EQ(harmonicsLevelAt(bounds, area.getCentreY()), 0.0f);
    EXPECT_FLOAT_EQ(harmonicsLevelAt(bounds, area.getY()), 1.0f);
    EXPECT_FLOAT_EQ(harmonicsLevelAt(bounds, area.getBottom() + 20), -1.0f);
    // A quarter of the way down is halfway up the positive half: 0.5 squared is 0.25. The bar
    // height takes the root again, so the bar ends where the pointer was.
    EXPECT_FLOAT_EQ(harmonicsLevelAt(bounds, area.getY() + area.getHeight() * 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(harmonicsBarHeight(bounds, 0.25f), area.getHeight() * 0.25f);

    const auto columns = harmonicsColumns(bounds);
    EXPECT_EQ(harmonicsColumnAt(bounds, columns[0].getCentreX()), 0);
    EXPECT_EQ(harmonicsColumnAt(bounds, columns[15].getCentreX()), 15);
    EXPECT_EQ(harmonicsColumnAt(bounds, columns[15].getRight() + 1.5f), std::nullopt);
    EXPECT_LE(columns[15].getRight(), area.getRight());
    // An area too small for sixteen columns must not produce negative widths.
    for (const auto& column : harmonicsColumns({0, 0, 3, 3}))
        EXPECT_GE(column.getWidth(), 0.0f);
}

TEST(Harmonics, StoringNormalisesAndEncodes) {
    Kivo::FMOperatorPreset op;
    std::array<float, numHarmonics> full;
    full.fill(1.0f);
    storeHarmonics(op, full);
    for (size_t i = 0; i < full.size(); ++i) {
        // Sixteen full levels sum to 16, so each is scaled to 1/16. The encoded amplitude is the
        // root of that in units of 32768: 0.25 * 32768 = 8192.
        EXPECT_FLOAT_EQ(op.userLevels[i], 1.0f / 16.0f);
        EXPECT_EQ(op.userAmp[i], 8192);
        EXPECT_EQ(op.userMag[i], 8192);
    }

    std::array<float, numHarmonics> some{};
    some[0] = -0.25f;
    some[3] = std::numeric_limits<float>::quiet_NaN();
    // A sum below one is not scaled up, so -0.25 stays and encodes as -0.5 * 32768, with the sign
    // dropped in userMag. Index 3 still holds 8192 from the first store, so the zero expected
    // there shows that NaN is overwritten, not skipped.
    storeHarmonics(op, some);
    EXPECT_FLOAT_EQ(op.userLevels[0], -0.25f);
    EXPECT_EQ(op.userAmp[0], -16384);
    EXPECT_EQ(op.userMag[0], 16384);
    EXPECT_EQ(op.userAmp[3], 0);
}

TEST(WavetableStack, ShrinksWithItsHeight) {
    struct Case {
        int height, traces;
        float scale;
    };
    // Both values are flat up to 54 and from 108 on. Height 72 is a third of the way between: 32 +
    // 96/3 = 64 traces and 0.6 + 0.4/3 = 0.7333 scale.
    for (const auto& c : {Case{20, 32, 0.6f}, Case{54, 32, 0.6f}, Case{108, 128, 1.0f},
                          Case{300, 128, 1.0f}, Case{72, 64, 0.7333333f}}) {
        EXPECT_EQ(wavetableTraceCount(c.height), c.traces) << c.height;
        EXPECT_NEAR(wavetableLineScale(c.height), c.scale, 1e-5f) << c.height;
    }
    EXPECT_FLOAT_EQ(wavetableStackAlpha(32), 0.3f);
    EXPECT_FLOAT_EQ(wavetableStackAlpha(128), 0.15f);
}

TEST(WavetableStack, HigherPositionsMoveRightAndUp) {
    const auto low = wavetableFrameGeometry(300, 100, 0.0f, false);
    const auto high = wavetableFrameGeometry(300, 100, 1.0f, false);
    EXPECT_GT(high.x0, low.x0);
    // Screen y grows downwards, so the higher position has the smaller y0.
    EXPECT_LT(high.y0, low.y0);
    const auto single = wavetableFrameGeometry(300, 100, 0.5f, true);
    EXPECT_FLOAT_EQ(single.x0, 0.0f);
    EXPECT_FLOAT_EQ(single.xStep * 128.0f, 300.0f);
    EXPECT_FLOAT_EQ(single.yStep, 0.0f);
}

TEST(StartPhase, ReversedModesMirrorTheRange) {
    const juce::Rectangle<float> area{10, 0, 100, 50};
    struct Case {
        int minimum, maximum;
        bool reversed;
        float from, to;
    };
    // Plain: 10 + 20 = 30 and 10 + 60 = 70. Reversed, measured from the right edge at 110: 90 and
    // 50. A minimum above the maximum keeps its order, so from may be greater than to.
    for (const auto& c :
         {Case{20, 60, false, 30, 70}, Case{20, 60, true, 90, 50}, Case{60, 20, false, 70, 30}}) {
        const auto [from, to] = startPhaseRange(area, c.minimum, c.maximum, c.reversed);
        EXPECT_NEAR(from, c.from, 1e-4f);
        EXPECT_NEAR(to, c.to, 1e-4f);
    }
}

} // namespace
} // namespace OSHelpers::OSC

namespace OSHelpers::OSC {
namespace {

TEST(FmTexts, DialsShowWhatTheGeneratorPlays) {
    // Ratios are stored in hundredths and offsets in tenths of a hertz, so 3200 reads 32.00 and
    // 440 Hz is stored as 4400.
    EXPECT_EQ(fmRatioText(3200), "32.00");
    EXPECT_EQ(fmRatioFromText("2.5"), 250.0);
    EXPECT_EQ(fmOffsetText(10000), "1000 Hz");
    EXPECT_EQ(fmOffsetFromText("440"), 4400.0);
    // An envelope stage of 127 lasts four seconds in the FM generator.
    EXPECT_EQ(fmStageTimeText(127), "4.0 s");
    EXPECT_EQ(fmStageTimeText(0), "0 ms");
    // The text is rounded, yet parsing it must return the same stage value, or confirming an
    // unchanged text would move the dial.
    for (const int value : {0, 30, 64, 80, 127})
        EXPECT_EQ(fmStageTimeFromText(fmStageTimeText(value)), value) << value;
}

} // namespace
} // namespace OSHelpers::OSC
