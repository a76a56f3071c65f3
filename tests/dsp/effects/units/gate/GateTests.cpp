/*
 * Sends signals of constant 1 through the trance gate and the ducker, so that the output is the
 * gain curve itself and can be read off at a given time. Both rigs start the effect, then tick and
 * process it once per sub-block. The gate takes its settings from a preset record handed over at a
 * restart; the ducker takes parameters and a trigger. Two tests run the audio side on a second
 * thread while the test thread reads what an editor would show.
 */
#include "dsp/effects/units/gate/Ducker.h"
#include "dsp/effects/units/gate/TranceGate.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kivo::test {
namespace {

/// One tick for every sub-block, as an effect group gives them.
constexpr float tickRate = float(defaultRate) / subBlockSize;
constexpr double stepSeconds = 0.125; ///< a sixteenth at 120 beats a minute

/// The times at which a signal crosses a level, downwards or upwards.
std::vector<double> crossings(const Signal& signal, float level, bool falling) {
    std::vector<double> times;
    // A falling crossing needs the earlier sample above the level and the later one not above it;
    // a rising one is the reverse. A sample exactly on the level counts as below, so 1.0, 0.5, 0.0
    // falls through 0.5 once, at index 1.
    for (size_t i = 1; i < signal.size(); ++i)
        if ((signal[i - 1] > level) == falling && (signal[i] > level) != falling)
            times.push_back(double(i) / defaultRate);
    return times;
}

float valueAt(const Signal& signal, double seconds) {
    // at() throws when the time lies past the end, so a wrong time fails the test instead of
    // reading foreign memory.
    return signal.at(size_t(seconds * defaultRate));
}

float lowestOf(Samples signal) {
    // The signal must not be empty, since the iterator is dereferenced without a check.
    return *std::ranges::min_element(signal);
}

struct TranceGateRig : testing::Test {
    TranceGateRig() {
        // Four sixteenths with the even ones on: the gate closes every 0.25 s at 120 beats a
        // minute. A contour of 127 gives the steepest edges, and a mix of 127 closes the gate
        // fully.
        record.speed = 2; // 1/16
        record.length = 4;
        record.contour = 127;
        record.mix = 127;
        record.stereo = 0;
        for (int step = 0; step < TG_PRESET::maxSteps; ++step)
            record.setStepOn(TG_PRESET::left, step, step % 2 == 0);
    }

    /// The gains that the gate gives to a steady signal, from a restart on.
    StereoSignal play(double seconds, float speedMod = 0.0f) {
        // The restart hands over the record, so a test edits the record first and then calls play.
        // The tempo is not part of the record and is set on the gate itself.
        gate.restart(record, tickRate);
        StereoSignal signal{Signal(silence(seconds).size(), 1.0f),
                            Signal(silence(seconds).size(), 1.0f)};
        // The tick comes before the sub-block it belongs to, since it moves the pattern on and the
        // processing then follows the new target.
        forEachSubBlock(signal, [&](StereoBlock block, int) {
            gate.tick(speedMod, 0, 0, 0, 0);
            gate.process(block);
        });
        return signal;
    }

    TG_PRESET record;
    TranceGate gate;
};

TEST_F(TranceGateRig, ClosesOnEveryOtherSixteenthAtTheTempo) {
    // A speed modulation of 0.5 makes the pattern three times as fast, and -0.5 makes it half as
    // fast. The periods are 0.25 s, 0.333 s, 0.083 s and 0.5 s.
    for (const auto [tempo, speedMod, seconds] : {std::tuple{120.0f, 0.0f, 2 * stepSeconds},
                                                  {90.0f, 0.0f, 2 * stepSeconds * 120 / 90},
                                                  {120.0f, 0.5f, 2 * stepSeconds / 3},
                                                  {120.0f, -0.5f, 4 * stepSeconds}}) {
        gate.setTempo(tempo);
        const auto closing = crossings(play(2.0, speedMod).left, 0.5f, true);
        // The slowest case closes at 0.25, 0.75, 1.25 and 1.75 s, just the four times asked for.
        // Without this check a gate that never closes would skip the loop below and pass.
        ASSERT_GE(closing.size(), 4u);
        for (size_t i = 1; i < closing.size(); ++i)
            EXPECT_NEAR(closing[i] - closing[i - 1], seconds, 1.5 * subBlockSize / defaultRate);
    }
}

TEST_F(TranceGateRig, TheContourSetsTheSlewAndTheMixTheDepth) {
    record.contour = 0;
    const auto slow = play(1.0).left;
    EXPECT_LT(largestStep(slow), 1.0 / 26000);

    record.contour = 127;
    record.mix = 64;
    const auto half = play(1.0).left;
    // The first 10 ms are left out because the gate opens from silence, which would be lower than
    // the floor of about 0.496.
    EXPECT_NEAR(lowestOf(slice(half, 0.01, 1)), 1 - 64 / 127.0, 1e-4);

    record.mix = 0;
    EXPECT_EQ(play(0.5).left, Signal(silence(0.5).size(), 1.0f));
}

TEST_F(TranceGateRig, DelayAndFadeInHoldTheGateOpenAfterARestart) {
    // The closed steps are the odd sixteenths; the gate opens from silence as it starts.
    record.delay = 3; // 1/4: half a second
    const auto delayed = play(1.5).left;
    EXPECT_EQ(lowestOf(slice(delayed, 0.01, 0.49)), 1.0f);
    EXPECT_LT(lowestOf(slice(delayed, 0.51, 0.75)), 0.001);

    record.fadeIn = 3; // then half a second more
    const auto faded = play(1.5).left;
    const auto deepestOfStep = [&](int step) {
        return lowestOf(slice(faded, step * stepSeconds, (step + 1) * stepSeconds));
    };
    // Steps are counted on past the pattern's length, so step 5 is pattern step 1 again. The fade
    // runs from 0.5 to 1 s: step 3 lies before it, step 5 ends halfway at 0.75 s with a floor of
    // 0.5, step 7 ends just as the fade does, and step 9 closes fully.
    EXPECT_EQ(deepestOfStep(3), 1.0f);
    EXPECT_NEAR(deepestOfStep(5), 0.5, 0.02);
    EXPECT_LT(deepestOfStep(7), 0.02);
    EXPECT_LT(deepestOfStep(9), 0.001);
}

TEST_F(TranceGateRig, StereoWidthAndShuffle) {
    // The right side plays the steps that the left one leaves out, so at full width the sides are
    // opposites, and at no width the louder one keeps both open.
    record.stereo = 1;
    for (int step = 0; step < TG_PRESET::maxSteps; ++step)
        record.setStepOn(TG_PRESET::right, step, step % 2 == 1);
    record.width = 127;
    const auto apart = play(1.0);
    EXPECT_LT(largestDifference(apart.left, apart.right), 2.0);
    EXPECT_GT(largestDifference(apart.left, apart.right), 0.99);

    record.width = 0; // the louder side on both
    const auto narrow = play(1.0);
    EXPECT_GT(lowestOf(slice(narrow.left, 0.2, 1.0)), 0.99);

    record.width = 127;
    record.stereo = 0;
    record.shuffle = 127; // the odd sixteenths, here the closed ones, start half a step late
    const auto opening = crossings(play(2.0).left, 0.5f, false);
    const auto closing = crossings(play(2.0).left, 0.5f, true);
    ASSERT_GE(closing.size(), 3u);
    // Late odd steps keep their distance of two steps from each other, but the even ones stay on
    // time. The gate therefore closes at 0.4375 s and opens at 0.5 s, half a step later instead of
    // a whole one.
    EXPECT_NEAR(closing[2] - closing[1], 2 * stepSeconds, 0.002);
    // The crossings are in ascending order, as the binary search requires. In two seconds an
    // opening does follow the second closing, so there is a result to dereference.
    const auto later = *std::ranges::upper_bound(opening, closing[1]);
    EXPECT_NEAR(later - closing[1], 0.5 * stepSeconds, 0.002);
}

TEST_F(TranceGateRig, StoredNumbersOutOfRangeStayInsideThePattern) {
    // The last step is the only one on, so it shows where the position rests.
    record.speed = 2;
    for (int step = 0; step < TG_PRESET::maxSteps; ++step)
        record.setStepOn(TG_PRESET::left, step, step == 3);
    record.loopStart = 4; // the loop is empty: the gate rests on its last step
    EXPECT_NEAR(slice(play(1.0).left, 0.9, 1.0)[0], 1.0, 1e-3);

    // The rows mix numbers far above and below the useful range, with an empty and a negative
    // length among them. The gains must stay finite and the tail above zero.
    const struct {
        int8_t speed, length, loopStart, delay, fadeIn;
    } wild[] = {{100, 0, 100, 100, 100}, {-5, -3, -9, -2, 120}, {20, 127, 127, 9, 9}};
    for (const auto& w : wild) {
        record.speed = w.speed;
        record.length = w.length;
        record.loopStart = w.loopStart;
        record.delay = w.delay;
        record.fadeIn = w.fadeIn;
        gate.setTempo(999.0f);
        const auto gains = play(0.5);
        EXPECT_TRUE(allFinite(gains.left) && allFinite(gains.right));
        EXPECT_GT(gate.getTailSamples(), 0);
    }
}

// The trance-gate panel reads the place while the audio thread restarts the gate with each note.
TEST_F(TranceGateRig, TheEditorReadsThePlaceWhileNotesRestartTheGate) {
    // Restarting before the thread begins gives the first read below a place that belongs to this
    // record.
    gate.restart(record, tickRate);
    std::atomic<bool> done = false;
    // The flag is declared before the thread, so it is still there when the destructor of
    // std::jthread joins at the end of the test.
    const std::jthread audio([&] {
        for (int i = 0; i < 100000; ++i) {
            if (i % 10 == 0)
                gate.restart(record, tickRate);
            gate.tick(0, 0, 0, 0, 0);
        }
        done = true;
    });
    while (!done) {
        const float place = gate.getPlayPosition();
        EXPECT_GE(place, 0.0f);
        EXPECT_LE(place, float(record.length));
    }
}

TEST_F(TranceGateRig, TheTailIsOnePassAndTwoMilliseconds) {
    record.length = 16;
    gate.restart(record, tickRate);
    // Sixteen sixteenths at the default 120 beats a minute take 2 s or 88200 samples, and 2 ms add
    // 88, rounded down.
    EXPECT_EQ(gate.getTailSamples(), 88288);
}

TEST_F(TranceGateRig, SkippedBlocksKeepTheGainMoving) {
    record.contour = 0; // from closed to open in about 26,667 samples
    gate.restart(record, tickRate);
    // This overload passes over samples without audio. 13334 of about 26667 is half the way to
    // open, so the next processed sample must have a gain near 0.5.
    gate.restart(13334);
    StereoSignal frame{{1.0f}, {1.0f}};
    gate.process({frame.left, frame.right});
    EXPECT_NEAR(frame.left[0], 0.5, 0.01);
}

// -------------------------------------------------------------------------------------------------

struct DuckerRig : testing::Test {
    // The trigger can be left out to let the beat run on from an earlier call.
    Signal play(double seconds, bool triggerFirst = true) {
        if (triggerFirst)
            ducker.trigger();
        StereoSignal signal{Signal(silence(seconds).size(), 1.0f),
                            Signal(silence(seconds).size(), 1.0f)};
        forEachSubBlock(signal, [&](StereoBlock block, int) {
            ducker.tick(tickRate);
            ducker.process(block);
        });
        return signal.left;
    }

    void set(float depth, float length, float shape) {
        ducker.setParameter(fx::Ducker::Param::depth, depth);
        ducker.setParameter(fx::Ducker::Param::length, length);
        ducker.setParameter(fx::Ducker::Param::shape, shape);
    }

    fx::Ducker ducker;
};

TEST_F(DuckerRig, RisesOverAQuarterBeatHoldsAndFallsBackOnTheBeat) {
    set(1, 0, 0);
    // A beat is 0.5 s, so the rise takes 0.125 s and is halfway at 0.0625 s. The fall starts at
    // 0.46875 s and is halfway at 0.484375 s, and the next beat's rise is halfway at 0.5625 s.
    ducker.setTempo(120.0f); // half a second a beat
    const auto gain = play(1.0);
    const double lag = 1.0 / 300; // the gain's glide trails the envelope by 3 ms
    for (const auto [seconds, expected] :
         {std::pair{0.0625, 0.5}, {0.3, 1.0}, {0.484375, 0.5}, {0.5625, 0.5}, {0.8, 1.0}})
        EXPECT_NEAR(valueAt(gain, seconds + lag), expected, 0.05) << seconds;

    const auto lowest = [&](double from, double to) {
        const auto part = slice(gain, from, to);
        return double(std::ranges::min_element(part) - part.begin()) / defaultRate + from;
    };
    EXPECT_NEAR(lowest(0.25, 0.75), 0.5 + lag, 0.003);
    EXPECT_NEAR(ducker.getEnvelope(), 0.0, 0.01); // two beats later
}

TEST_F(DuckerRig, ShapeBendsTheRiseAndDepthSetsTheFloor) {
    const auto midRise = [&](float shape) {
        set(1, 0, shape);
        // A straight rise would give about 0.5 here; a positive shape holds the gain down at
        // first, and a negative one lifts it early.
        return valueAt(play(0.2), 0.0625);
    };
    EXPECT_LT(midRise(1.0f), 0.1);
    EXPECT_GT(midRise(-1.0f), 0.9);

    set(0, 0.5f, 0.3f);
    EXPECT_EQ(play(1.0), Signal(silence(1.0).size(), 1.0f));

    set(0.5f, 1.0f, 0);
    const auto gain = play(1.0);
    EXPECT_NEAR(lowestOf(gain), 0.5, 0.01);
    // A length of 1 stretches the rise to 0.46875 s, and a depth of 0.5 starts it at 0.5. At 0.4
    // s, less 3 ms of glide, that gives 0.5 + 0.5 * 0.397 / 0.46875, or about 0.92. The beat is
    // the default one, as no tempo is set.
    EXPECT_NEAR(valueAt(gain, 0.4), 0.5 + 0.5 * (0.4 - 0.003) / 0.46875, 0.03);
}

TEST_F(DuckerRig, ATriggerRestartsTheBeatWithoutARamp) {
    set(1, 0, 0);
    play(0.3);
    ducker.trigger();
    // A single sample without a tick in between: the gain stood near 1 after 0.3 s, and the
    // trigger itself must drop it to 0 without the usual glide.
    StereoSignal frame{{1.0f}, {1.0f}};
    ducker.process({frame.left, frame.right});
    EXPECT_EQ(frame.left[0], 0.0f);
    EXPECT_EQ(ducker.getEnvelope(), 0.0f);
}

TEST_F(DuckerRig, TheEditorReadsAShapeThatModulationMovesOnTheAudioThread) {
    set(1, 0, 0);
    std::atomic<bool> done = false;
    const std::jthread audio([&] {
        for (int i = 0; i < 2000; ++i) {
            const float x = float(i % 100) / 100.0f;
            set(x, 1.0f - x, 2.0f * x - 1.0f);
            ducker.tick(tickRate);
        }
        done = true;
    });
    // Every shape read is one that some setting gives: levels within 0..1, the beat in order.
    while (!done)
        for (const auto shape = ducker.points(); const auto& point : shape) {
            EXPECT_GE(point.value, 0.0f);
            EXPECT_LE(point.value, 1.0f);
            EXPECT_LE(shape[0].beats, shape[1].beats);
            EXPECT_LE(shape[1].beats, shape[2].beats);
        }
}

} // namespace
} // namespace Kivo::test
