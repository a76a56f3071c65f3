/*
 * Checks the texts shown for modulator speeds and times, then the edits that reshape an envelope's
 * points. The texts are compared through a table of calls and expected strings. The edits run in
 * sequence on one record held by the fixture, so each step starts from what the step before left
 * unless the points are set anew.
 */
#include "ui/pages/layers/modulators/ModulatorTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ModulatorTexts, NameSpeedsAndTimes) {
    // The free speeds fit a square curve: 64 of 127 is 0.504, whose square is 0.254, hence 25.4 Hz
    // of 100. Envelopes show the inverse as a length, so 0.5 gives 25 Hz, or 40 ms. An envelope
    // time is a fraction of that length: half of 40 s is 20 s. A speed that is not a number reads
    // as the slowest.
    const struct {
        juce::String text, expected;
    } cases[] = {
        {ModulatorTexts::lfoSpeed(0, false), "0.025 Hz"},
        {ModulatorTexts::lfoSpeed(127, false), "100 Hz"},
        {ModulatorTexts::lfoSpeed(64, false), "25.4 Hz"},
        {ModulatorTexts::lfoSpeed(0, true), "4/1"},
        {ModulatorTexts::lfoSpeed(127, true), "1/16D"},
        {ModulatorTexts::stepSpeed(0.0f), "16/1"},
        {ModulatorTexts::stepSpeed(1.0f), "1/16D"},
        {ModulatorTexts::stepSpeed(std::nanf("")), "16/1"},
        {ModulatorTexts::envelopeSpeed(0.0f, false), "40 s"},
        {ModulatorTexts::envelopeSpeed(1.0f, false), "10 ms"},
        {ModulatorTexts::envelopeSpeed(0.5f, false), "40 ms"},
        {ModulatorTexts::envelopeSpeed(0.0f, true), "16/1"},
        {ModulatorTexts::envelopeSpeed(1.0f, true), "1/16D"},
        {ModulatorTexts::envelopeTime(0.5f, 0.0f, false), "20 s"},
        {ModulatorTexts::envelopeTime(0.5f, 1.0f, false), "5 ms"},
        {ModulatorTexts::envelopeTime(0.25f, 0.0f, true), "16"}, // a quarter of 16 bars of 4
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

struct Modify : testing::Test {
    // Overwrites only the points given; later ones and gridX keep their values. The count is
    // narrowed to 8 bits, so a list must stay under 256 points.
    void set(std::initializer_list<Kivo::EnvelopePoint> points) {
        record.numPoints = uint8_t(points.size());
        std::copy(points.begin(), points.end(), record.points.begin());
    }
    float time(int index) const { return record.points[size_t(index)].time; }

    MULTISTAGE_ENV_PRESET record;
};

TEST_F(Modify, TransformsOnlyTheUsedPoints) {
    using EnvelopeModify::Action;
    set({{0, 0, 0}, {0.5f, 1, 3}, {0.75f, 0.2f, -2}});
    // 0.5 doubles to 1, while 0.75 would reach 1.5 and is held at 1. Halving afterwards therefore
    // gives 0.5, not the 0.75 it began with.
    EnvelopeModify::apply(record, Action::twice);
    EXPECT_FLOAT_EQ(time(1), 1.0f);
    EXPECT_FLOAT_EQ(time(2), 1.0f);
    EnvelopeModify::apply(record, Action::half);
    EXPECT_FLOAT_EQ(time(2), 0.5f);

    set({{0, 0, 0}, {0.30f, 1, 0}, {0.3125f, 0, 0}});
    record.gridX = 8;
    EnvelopeModify::apply(record, Action::quantize);
    EXPECT_FLOAT_EQ(time(1), 0.25f);
    EXPECT_FLOAT_EQ(time(2), 0.25f); // a tie goes to the even line
    record.gridX = 0;
    EnvelopeModify::apply(record, Action::quantize); // a grid of 0 counts as 1
    EXPECT_FLOAT_EQ(time(1), 0.0f);

    set({{0, 0.1f, 1}, {0.2f, 0.5f, 2}, {1, 0.9f, 3}});
    // Times become 1 minus themselves and the points swap order, which keeps the times ascending:
    // the last point, at 1, becomes the first, at 0.
    EnvelopeModify::apply(record, Action::invertX);
    EXPECT_FLOAT_EQ(time(0), 0.0f);
    EXPECT_FLOAT_EQ(time(1), 0.8f);
    EXPECT_FLOAT_EQ(time(2), 1.0f);
    EXPECT_FLOAT_EQ(record.points[0].level, 0.9f); // each point keeps its level and bend
    EXPECT_FLOAT_EQ(record.points[0].curve, 3.0f);
    EnvelopeModify::apply(record, Action::invertY);
    EXPECT_FLOAT_EQ(record.points[0].level, 0.1f);

    // No points: nothing; a damaged count stops at the last point of the record.
    const auto before = record.points;
    record.numPoints = 0;
    EnvelopeModify::apply(record, Action::twice);
    EXPECT_EQ(std::memcmp(&before, &record.points, sizeof before), 0);
    record.numPoints = 255;
    EnvelopeModify::apply(record, Action::invertY);
    // No call to set reached this point, so its 1 is the inverse of the level 0 it started with.
    EXPECT_FLOAT_EQ(record.points[127].level, 1.0f);
}

} // namespace
