/*
 * Checks the envelope tick by tick, at a thousand ticks a second. A test sets parameters, starts a
 * note and then either counts the ticks until a stage is left or compares the levels at chosen
 * ticks. Times grow with the cube of their control and the sustain level with its square. The
 * parameters keep their values from one note to the next, so later steps of a test build on
 * earlier ones.
 */
#include "Ticks.h"
#include "dsp/modulators/DAHDSR.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

using namespace test;
using Param = CModSource_DAHDSR::Param;
using VoiceParam = CModSource_DAHDSR::VoiceParam;

struct DAHDSR : testing::Test {
    void play(std::initializer_list<std::pair<Param, float>> settings) {
        for (const auto& [name, value] : settings)
            envelope.setParameter(name, value);
        envelope.noteOn(0);
    }

    // Ticks until the stage changes and returns the count, including the tick that left it. It
    // ticks at least once, whatever the stage was before. The cap of 20000 is above the 15000
    // ticks of a control at 1 and keeps a stage that never ends, such as sustain, from hanging the
    // test.
    int ticksToLeave(DahdsrStage stage) {
        int ticks = 0;
        do
            envelope.tick(0);
        while (++ticks < 20000 && envelope.getStage(0) == stage);
        return ticks;
    }

    CModSource_DAHDSR envelope;
};

// A delay of 0.1 lasts 15 * 0.001 s, or 15 ticks, and a decay of 0.5 lasts 1875. The release
// counts as 0.001 more than its control: 0.399 gives 15000 * 0.4^3 = 960 ticks.
TEST_F(DAHDSR, EachStageLastsFifteenSecondsTimesTheCubeOfItsControl) {
    play({{Param::delay, 0.1f},
          {Param::attack, 0.2f},
          {Param::hold, 0.3f},
          {Param::decay, 0.5f},
          {Param::sustain, 0.5f},
          {Param::release, 0.399f}});
    EXPECT_NEAR(ticksToLeave(DahdsrStage::delay), 15, 1);
    EXPECT_EQ(envelope.getOutput(0), 0.0f);
    EXPECT_NEAR(ticksToLeave(DahdsrStage::attack), 120, 1);
    EXPECT_EQ(envelope.getOutput(0), 1.0f);
    EXPECT_NEAR(ticksToLeave(DahdsrStage::hold), 405, 1);
    EXPECT_NEAR(ticksToLeave(DahdsrStage::decay), 1875, 1);
    // A sustain control of 0.5 is a level of 0.5 * 0.5 = 0.25.
    EXPECT_EQ(runTicks(envelope, 100), Signal(100, 0.25f));
    envelope.noteOff(0);
    EXPECT_NEAR(ticksToLeave(DahdsrStage::release), 960, 1);
    EXPECT_FALSE(envelope.isVoiceActive(0));
    EXPECT_EQ(envelope.getOutput(0), 0.0f);
}

TEST_F(DAHDSR, SegmentsAreStraightOrCurved) {
    const struct {
        float curved;
        std::array<double, 3> rise, fall; ///< after a quarter, a half and three quarters
    } cases[] = {{0.0f, {0.25, 0.5, 0.75}, {0.75, 0.5, 0.25}},
                 {1.0f, {0.1639, 0.3704, 0.6383}, {0.2191, 0.0450, 0.0066}}};
    for (const auto& c : cases) {
        // The time scale takes the place of the 15 seconds: 8 * 0.5^3 is 1 s, so each segment is
        // 1000 ticks long.
        play({{Param::timeScale, 8.0f},
              {Param::attack, 0.5f},
              {Param::decay, 0.5f},
              {Param::sustain, 0.5f},
              {Param::release, 0.499f},
              {Param::attackCurve, c.curved},
              {Param::releaseCurve, c.curved}});
        const auto attack = runTicks(envelope, 900);
        // Runs out the last 100 ticks of the attack, so that the next recording begins with the
        // decay's first tick.
        ticksToLeave(DahdsrStage::attack);
        const auto decay = runTicks(envelope, 1100);
        envelope.noteOff(0);
        const auto release = runTicks(envelope, 1100);
        for (size_t i = 0; i < 3; ++i) {
            // Index 249 holds the output after 250 ticks, a quarter of the segment.
            const size_t tick = 250 * i + 249;
            EXPECT_NEAR(attack[tick], c.rise[i], 2e-4);
            // The decay covers the 0.75 between the peak and the sustain level; the release starts
            // from 0.25 and falls to 0.
            EXPECT_NEAR(decay[tick], 0.25 + 0.75 * c.fall[i], 2e-4);
            EXPECT_NEAR(release[tick], 0.25 * c.fall[i], 2e-4);
        }
    }
}

TEST_F(DAHDSR, SkipsStagesThatTakeNoTime) {
    // A stage without length is passed within the same tick, so the first level already belongs to
    // the next one that lasts. A decay of 0.1 takes 15 ticks and is at 14/15 after the first. With
    // a sustain of 1 the decay has nowhere to fall and is skipped too. A decay that runs down to 0
    // ends the voice, but a sustain of 0 reached without any decay holds it.
    const struct {
        float delay, hold, decay, sustain, firstLevel;
        DahdsrStage stageAtLast;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, DahdsrStage::sustain},
        {0.0f, 0.5f, 0.0f, 0.0f, 1.0f, DahdsrStage::hold},
        {0.0f, 0.0f, 0.5f, 1.0f, 1.0f, DahdsrStage::sustain},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, DahdsrStage::sustain},
        {0.0f, 0.0f, 0.1f, 0.0f, 14.0f / 15.0f, DahdsrStage::idle},
        {-0.5f, 0.0f, 0.0f, 1.0f, 1.0f, DahdsrStage::sustain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        play({{Param::delay, c.delay},
              {Param::hold, c.hold},
              {Param::decay, c.decay},
              {Param::sustain, c.sustain}});
        EXPECT_NEAR(runTicks(envelope, 100).front(), c.firstLevel, 1e-6);
        EXPECT_EQ(envelope.getStage(0), c.stageAtLast);
    }
}

TEST_F(DAHDSR, NoteOffFallsFromWhereverTheNoteIs) {
    play({{Param::attack, 0.2f}, {Param::sustain, 0.5f}});
    // No tick has passed yet, so the attack has not left 0. The release then starts from the
    // sustain level, since the note would otherwise not be heard.
    envelope.noteOff(0);
    EXPECT_NEAR(runTicks(envelope, 1).back(), 0.25, 1e-3) << "a note shorter than a tick";

    envelope.noteOn(0);
    // 90 of the attack's 120 ticks give 0.75.
    EXPECT_NEAR(runTicks(envelope, 90).back(), 0.75, 1e-3) << "rises from 0 again";
    envelope.noteOff(0);
    EXPECT_NEAR(runTicks(envelope, 1).back(), 0.75, 1e-3);

    envelope.setParameter(Param::release, 0.0f);
    // A release of 0 ends the voice inside noteOff, without waiting for a tick.
    envelope.noteOff(0);
    EXPECT_FALSE(envelope.isVoiceActive(0));
    EXPECT_EQ(envelope.getOutput(0), 0.0f);
}

TEST_F(DAHDSR, OffsetsMoveOneVoiceFromTheNextTickOn) {
    play({{Param::sustain, 0.5f}});
    envelope.noteOn(sharedVoice);
    envelope.setVoiceParameter(VoiceParam::sustain, sharedVoice, 0.5f);
    // The offset is added to the level after squaring: 0.25 + 0.5 = 0.75. Voice 0 keeps 0.25,
    // which is -0.5 on the bipolar scale.
    EXPECT_EQ(runTicks(envelope, 1, sharedVoice).back(), 0.75f);
    EXPECT_EQ(runBipolarTicks(envelope, 1).back(), -0.5f);

    envelope.noteOff(0);
    // The release is already running when its offset arrives. A sum below 0 counts as no time, so
    // the next tick ends the voice.
    envelope.setVoiceParameter(VoiceParam::release, 0, -2.0f);
    envelope.tick(0);
    EXPECT_FALSE(envelope.isVoiceActive(0));

    envelope.reset();
    EXPECT_FALSE(envelope.isVoiceActive(sharedVoice));
    // The value read back is the squared level and not the control, and reset leaves it as it was.
    EXPECT_EQ(envelope.getParameter(Param::sustain), 0.25f);
}

} // namespace
} // namespace Kivo
