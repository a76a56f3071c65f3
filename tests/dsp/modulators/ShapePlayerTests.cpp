/*
 * Runs the multistage envelope and the step sequencer tick by tick and compares their output with
 * levels worked out from the shape. One templated fixture binds a record to a player once, in its
 * constructor; a test then edits the record, starts a voice, runs some ticks and reads the output
 * or the position. Two tests fill the record with noise and ask only for finite, bounded output.
 */
#include "Ticks.h"
#include "dsp/modulators/MultistageEnvelope.h"
#include "dsp/modulators/StepSequencer.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace Kivo {
namespace {

using namespace test;

/// At 240 BPM the records' default speed, one bar, is 1000 ticks.
template <typename Module, typename Record>
struct PlayerFixture : testing::Test {
    using VoiceParam = typename Module::VoiceParam;

    PlayerFixture() { player.setShape(record, 240.0f); }

    Signal play(int ticks) {
        player.noteOn(0);
        return runTicks(player, ticks);
    }

    /// The record changes under a running voice, to noise spiked with the worst floats.
    void expectSurvivesAnyBytes(auto makeLikelyToPlay) {
        const float nasty[] = {NAN,    INFINITY, -INFINITY, 3e38f, -3e38f,
                               1e-40f, 0.0f,     0.5f,      1.0f,  -1.0f};
        // The default seed gives the same sequence in each run, so the round in a failure message
        // finds its record again.
        std::mt19937 random;
        for (int round = 0; round < 3000; ++round) {
            std::array<uint32_t, sizeof(Record) / 4> words;
            for (auto& word : words)
                word = random() % 2 == 0
                           ? uint32_t(random())
                           : std::bit_cast<uint32_t>(nasty[random() % std::size(nasty)]);
            record = std::bit_cast<Record>(words);
            // One round in four keeps the raw noise. A note starts only in every third, so in the
            // rest the voice carries its old position into the new record.
            if (round % 4 != 0)
                makeLikelyToPlay(random);
            if (round % 3 == 0)
                player.noteOn(0);

            const auto output = runTicks(player, 20);
            ASSERT_TRUE(allFinite(output)) << round;
            ASSERT_LT(peak(output), 1.01) << round;
        }
    }

    Record record;
    Module player;
};

using MultistageEnvelope = PlayerFixture<CModSource_MultistageEnvelope, MULTISTAGE_ENV_PRESET>;
using StepSequencer = PlayerFixture<CModSource_StepSequencer, STEPSEQUENCER_PRESET>;

// The envelope's default is a triangle: (0, 0), (0.5, 1), (1, 0).

TEST_F(MultistageEnvelope, RunsThroughItsPointsAndRestsOnTheLast) {
    record.points[2].level = 0.2f;
    const auto levels = play(1500);
    // 250 ticks reach position 0.25, halfway up from 0 to 1; 750 reach 0.75, halfway down from 1
    // to 0.2, hence 0.6.
    EXPECT_NEAR(levels[249], 0.5, 1e-5);
    EXPECT_NEAR(levels[749], 0.6, 1e-5);
    EXPECT_FLOAT_EQ(levels.back(), 0.2f);
    EXPECT_EQ(player.getVoicePosition(0), 1.0f);
}

TEST_F(MultistageEnvelope, BendsASegmentByTheCurveOfItsEnd) {
    for (const auto& [curve, halfway] :
         {std::pair{-1.0f, 2.0 / 3}, {1.0f, 1.0 / 3}, {30.0f, 1.0 / 32}, {-30.0f, 31.0 / 32}}) {
        // The expected midpoint is 1 / (2 + c) for a positive curve c, so 30 gives 1/32; a
        // negative curve mirrors it, so -30 gives 31/32.
        record.points[1].curve = curve;
        EXPECT_NEAR(play(250).back(), halfway, 1e-5) << curve;
    }
}

TEST_F(MultistageEnvelope, KeepsTheTimeOfItsMode) {
    const struct {
        EnvelopeTimeMode mode;
        float speed, offset;
        double unitsPerSecond;
    } cases[] = {
        {EnvelopeTimeMode::free, 0.1f, 0.0f, 1.02475},
        {EnvelopeTimeMode::free, 0.3f, -0.3f, 0.025},
        {EnvelopeTimeMode::tempoSync, 0.0f, 0.0f, 1.0 / 16},
        {EnvelopeTimeMode::tempoSync, 0.5f, 0.9f, 1.0 / 0.09375},
        {EnvelopeTimeMode::tempoSync, INFINITY, 0.0f, 1.0 / 16},
        {EnvelopeTimeMode(2), 0.5f, 0.0f, 0.0},
    };
    for (const auto& c : cases) {
        record.timeMode = c.mode;
        record.speed = c.speed;
        player.noteOn(0);
        player.setVoiceParameter(VoiceParam::speed, 0, c.offset);
        // The fastest case gets to 0.05 / 0.09375 = 0.533 in this time, short of the end, where
        // the position would stop.
        runTicks(player, 50);
        EXPECT_NEAR(player.getVoicePosition(0), 0.05 * c.unitsPerSecond, 1e-6) << &c - cases;
    }
}

TEST_F(MultistageEnvelope, LoopsUntilReleasedIfTheRecordSaysSo) {
    const struct {
        int8_t start, end;
        uint8_t releaseLeaves;
        double heldLevel, releasedLevel; ///< after 10.2 s, and 0.2 s later
    } cases[] = {
        {0, 2, 0, 0.4, 0.8}, {0, 1, 0, 0.4, 0.8}, {1, 2, 1, 0.6, 0.2},    {1, 1, 0, 1.0, 1.0},
        {1, 1, 1, 1.0, 0.6}, {2, 1, 0, 1.0, 1.0}, {-5, 100, 0, 0.4, 0.8},
    };
    record.looped = 1;
    // With the loop from point 0 to 1, 10200 ticks end 200 into a pass of 500, at 0.4. From 1 to
    // 2, 500 ticks come before the loop and the other 9700 end 200 into a pass, at 0.6. Equal or
    // reversed ends hold point 1, and ends out of range act as the nearest point.
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        record.loopStart = c.start;
        record.loopEnd = c.end;
        record.releaseLeavesLoop = c.releaseLeaves;
        EXPECT_NEAR(play(10200).back(), c.heldLevel, 1e-4);
        player.noteOff(0);
        EXPECT_NEAR(runTicks(player, 200).back(), c.releasedLevel, 1e-4);
        if (c.releaseLeaves != 0)
            EXPECT_EQ(runTicks(player, 1000).back(), 0.0f);
    }
}

TEST_F(MultistageEnvelope, DepthScalesBothOutputs) {
    const struct {
        int8_t depth;
        float offset;
        uint8_t legacyScaling;
        double unipolar, bipolar;
    } cases[] = {{0, 0.5f, 0, 0.4, 0.3},
                 {0, 0.5f, 1, 0.4, -0.2},
                 {-127, 0.0f, 0, 0, 0},
                 {127, 1.0f, 0, 0.8, 0.6}};
    // After 400 ticks the level is 0.8, or 0.6 as bipolar. Halved, these are 0.4 and 0.3; legacy
    // scaling halves first and maps to bipolar afterwards, 2 * 0.4 - 1 = -0.2. Depth plus offset
    // is clamped to 0..1.
    for (const auto& c : cases) {
        record.depth = c.depth;
        record.legacyScaling = c.legacyScaling;
        player.noteOn(0);
        player.setVoiceParameter(VoiceParam::depth, 0, c.offset);
        EXPECT_NEAR(runTicks(player, 400).back(), c.unipolar, 1e-5);
        EXPECT_NEAR(player.getBipolarOutput(0), c.bipolar, 1e-5);
    }
}

TEST_F(MultistageEnvelope, ANewVoiceCanJoinTheSharedOne) {
    runTicks(player, 300, sharedVoice);
    // The copy carries the position over: 300 shared ticks and 100 of its own make 400.
    player.copyVoiceState(sharedVoice, 5);
    EXPECT_NEAR(runTicks(player, 100, 5).back(), 0.8, 1e-5);
}

TEST_F(MultistageEnvelope, SurvivesAnyRecord) {
    record.looped = 1;
    record.points[1].time = record.points[2].time = 1e-30f;
    EXPECT_TRUE(allFinite(play(10))) << "a loop far shorter than a tick";

    expectSurvivesAnyBytes([&](auto& random) {
        record.timeMode = EnvelopeTimeMode(random() % 2);
        record.loopStart = int8_t(random() % 4);
        record.loopEnd = int8_t(random() % 4);
    });
}

TEST_F(StepSequencer, PlaysItsStepsInTempoAndLoopsBack) {
    record.numSteps = 4;
    record.steps = {{{127}, {-127}, {64}, {0}}};
    const struct {
        int8_t loopStart;
        std::array<size_t, 8> order;
    } cases[] = {{0, {0, 1, 2, 3, 0, 1, 2, 3}},
                 {1, {0, 1, 2, 3, 1, 2, 3, 1}},
                 {-3, {0, 1, 2, 3, 0, 1, 2, 3}},
                 {9, {0, 1, 2, 3, 3, 3, 3, 3}}};
    // The speed spans the whole sequence, so each of the four steps takes 250 ticks. They are read
    // 201 ticks in, after the glide. A loop start below 0 acts as 0; one past the end repeats the
    // last step.
    for (const auto& c : cases) {
        record.loopStart = c.loopStart;
        const auto values = play(2000);
        for (size_t beat = 0; beat < c.order.size(); ++beat)
            EXPECT_NEAR(values[250 * beat + 200], record.steps[c.order[beat]].value / 127.0, 0.002)
                << beat;
    }

    record.loopStart = 0;
    // 600 passes and 125 ticks end in the middle of a 250-tick step. The tolerance is 0.025 ticks,
    // so rounding must not add up.
    play(600'125);
    EXPECT_NEAR(player.getVoicePosition(0), 0.5, 1e-4) << "still on the beat after ten minutes";
}

TEST_F(StepSequencer, ContourRunsFromHoldingThroughRampingToJumping) {
    record.numSteps = 2; // from 0 up to 1 during the first 500 ticks
    const struct {
        int8_t contour;
        float offset;
        double quarterWay;
    } cases[] = {{-127, 0.0f, 0.0007},
                 {0, 0.0f, 0.25},
                 {127, 0.0f, 0.994},
                 {127, -1.0f, 0.25},
                 {0, 0.2f, 0.375}};
    // The depth offset of -0.5 halves both outputs: a quarter of the way reads 0.125, and its
    // bipolar value of -0.5 becomes -0.25.
    for (const auto& c : cases) {
        record.contour = c.contour;
        player.noteOn(0);
        player.setVoiceParameter(VoiceParam::glide, 0, c.offset);
        player.setVoiceParameter(VoiceParam::depth, 0, -0.5f);
        EXPECT_NEAR(runTicks(player, 125).back(), 0.5 * c.quarterWay, 1e-4) << &c - cases;
        EXPECT_NEAR(player.getBipolarOutput(0), c.quarterWay - 0.5, 2e-4);
    }
}

TEST_F(StepSequencer, SurvivesAnyRecord) {
    expectSurvivesAnyBytes([&](auto& random) { record.numSteps = uint8_t(random() % 34); });
}

} // namespace
} // namespace Kivo
