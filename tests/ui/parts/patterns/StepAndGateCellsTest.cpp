// The geometry of the step-modulator and trance-gate editors, as tables: the contour's glide, the
// values and levels that a pointer height gives, and what damaged records count as.

#include "ui/parts/patterns/stepmod/StepCurve.h"
#include "ui/parts/patterns/trancegate/GUI_TranceGatePatternEditorGroup.h"

#include <gtest/gtest.h>

namespace {

// The step count is the number of values, so an empty list makes a record with a count of 0.
// Values must fit an int8_t, and steps not listed keep their defaults.
STEPSEQUENCER_PRESET stepsOf(std::initializer_list<int> values, int contour) {
    STEPSEQUENCER_PRESET record;
    record.numSteps = uint8_t(values.size());
    record.contour = int8_t(contour);
    int step = 0;
    for (const int value : values)
        record.steps[size_t(step++)].value = int8_t(value);
    return record;
}

TEST(StepCurve, TheContourShapesTheGlideFromStepToStep) {
    struct Case {
        int contour;
        float fraction, lowest, highest;
    };
    const Case cases[] = {
        {0, 0.25f, 0.25f, 0.25f},  {0, 0.75f, 0.75f, 0.75f},  // a straight ramp
        {127, 0.05f, 0.9f, 1.0f},  {127, 0.5f, 0.99f, 1.0f},  // there almost at once
        {-127, 0.5f, 0.0f, 0.01f}, {-127, 0.95f, 0.0f, 0.1f}, // there only at the end
        {64, 0.0f, 0.0f, 0.0f},    {64, 1.0f, 1.0f, 1.0f},    {-64, 1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        const float t = StepCurve::glide(c.fraction, c.contour);
        // The straight ramp has equal bounds, so without the small tolerance a rounding error in
        // the last digit would fail it.
        EXPECT_GE(t, c.lowest - 1e-5f) << c.contour << " at " << c.fraction;
        EXPECT_LE(t, c.highest + 1e-5f) << c.contour << " at " << c.fraction;
    }
}

TEST(StepCurve, RisesAndFallsInTheStepsThatChangeTheValue) {
    // Step 0 starts from step 3's value.
    const auto record = stepsOf({0, 127, 0, 127}, 0);
    // 400 pixels for four steps are 100 a step, and the curve has one point more than the width,
    // so that both edges are included. y grows downwards: 127 is at 0 and value 0 at 100, so a
    // rising value has a falling y.
    const auto ys = StepCurve::curve(record, 400, 100);
    // Stops the test if the size is wrong, since the lines below read up to index 280.
    ASSERT_EQ(ys.size(), 401u);
    EXPECT_FLOAT_EQ(ys[0], 0.0f);    // step 3's 127 at the top
    EXPECT_FLOAT_EQ(ys[50], 50.0f);  // half way down in step 0
    EXPECT_FLOAT_EQ(ys[150], 50.0f); // half way up in step 1
    EXPECT_GT(ys[120], ys[180]);     // rising through step 1
    EXPECT_LT(ys[220], ys[280]);     // falling through step 2
    EXPECT_EQ(StepCurve::curve(stepsOf({}, 0), 400, 100).size(), 401u)
        << "a count of 0 plays as two steps, and shows as them";
}

TEST(StepCurve, DamagedRecordsDrawWithinTheirSteps) {
    auto record = stepsOf({-100, 127}, 0);
    EXPECT_EQ(StepCurve::valueOf(record, 0), 0) << "a negative value is drawn as 0";
    // The count exceeds what the record can hold; it must be cut before the curve reads any step
    // by it.
    record.numSteps = 200;
    EXPECT_EQ(StepCurve::numSteps(record), STEPSEQUENCER_PRESET::maxSteps);
    for (const float y : StepCurve::curve(record, 300, 80)) {
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 80.0f);
    }
}

TEST(StepCurve, APointerHeightGivesAValue) {
    struct Case {
        int height;
        float y;
        int value;
    };
    // Handles are 4 pixels below a height of 100, else 15; the inner height is 2 less.
    const Case cases[] = {
        {80, -50.0f, 127}, {80, 0.0f, 127},  {80, 75.0f, 0},   {80, 500.0f, 0},
        {118, 0.0f, 127},  {118, 102.0f, 0}, {118, 51.0f, 64}, {3, 0.0f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepCurve::valueAt(c.y, c.height), c.value) << c.height << " at " << c.y;
    EXPECT_EQ(StepCurve::handleTop(127, 118), 1);
    EXPECT_EQ(StepCurve::handleTop(0, 118), 102);
}

TEST(TranceGateCells, BarsStandOnTheFirstRowAndHangFromTheSecond) {
    TG_PRESET record;
    record.stereo = 1;
    record.setStepOn(TG_PRESET::left, 0, true);
    record.setStepOn(TG_PRESET::right, 0, true);
    record.levels[0][0] = 127;
    record.levels[1][0] = 0;
    const TranceGateCells::Geometry tall{20.0f, 100.0f, 200}, low{20.0f, 40.0f, 80};
    // A cell is 2 pixels smaller than its step and row each way, and the bar lies one pixel
    // inside, so full level fills 98 of 100 pixels.
    EXPECT_EQ(tall.cell(0, 0), juce::Rectangle<int>(0, 0, 18, 98));
    EXPECT_EQ(tall.bar(record, 0, 0), juce::Rectangle<int>(1, 1, 18, 98));
    // Row 1 begins at 100 and its bars grow down from there. At level 0 the bar shrinks to its
    // handle, which keeps it visible and within reach of the pointer.
    EXPECT_EQ(tall.bar(record, 1, 0), juce::Rectangle<int>(1, 101, 18, 15)) << "shortest bar";
    EXPECT_EQ(tall.handle(record, 1, 0), juce::Rectangle<int>(1, 101, 18, 15));
    EXPECT_EQ(low.bar(record, 1, 0).getHeight(), 4) << "thin handles below 100 pixels";

    struct Case {
        int row;
        float y;
        int level;
    };
    // The level rises towards the top in row 0 and towards the bottom in row 1. A pointer outside
    // the row gives that row's nearest limit, so y 0 means 127 in row 0 but 0 in row 1.
    const Case cases[] = {{0, -20.0f, 127}, {0, 0.0f, 127}, {0, 300.0f, 0},
                          {1, 300.0f, 127}, {1, 100.0f, 0}, {1, 0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tall.levelAt(c.row, 0, c.y), c.level) << c.row << " at " << c.y;
}

TEST(TranceGateCells, DamagedRecordsStayWithinTheirRows) {
    TG_PRESET record;
    record.stereo = 5;
    EXPECT_EQ(TranceGateCells::numRows(record), 2) << "any stereo byte but 0 is one";
    record.stereo = 0;
    EXPECT_EQ(TranceGateCells::numRows(record), 1);
    // A negative length counts as 0 steps and 100 is cut to 32, so loops over the steps stay
    // inside the record.
    for (const auto [stored, steps] : {std::pair{0, 0}, {-3, 0}, {100, 32}, {16, 16}}) {
        record.length = int8_t(stored);
        EXPECT_EQ(TranceGateCells::numSteps(record), steps) << stored;
    }
    // The step is opened first so that the 0 comes from limiting the negative level and not from a
    // closed step.
    record.setStepOn(TG_PRESET::left, 3, true);
    record.levels[0][3] = -40;
    EXPECT_EQ(TranceGateCells::levelOf(record, 0, 3), 0);
    // The stored 90 stays in the record; levelOf hides it while the step is closed.
    record.setStepOn(TG_PRESET::left, 3, false);
    record.levels[0][3] = 90;
    EXPECT_EQ(TranceGateCells::levelOf(record, 0, 3), 0) << "a closed step has no level";
}

} // namespace
