/*
 * Checks the LFO at a tempo that makes one cycle exactly 1000 ticks, so that an index into the
 * output can be read as a phase. The play helper sets the shape and the parameters, starts a note
 * and records the bipolar output. Settings last from one call to the next, and several tests rely
 * on that. The tests go from the shapes and their smoothing to the rates, the phase at which a
 * note starts, the random shapes and the fade-in.
 */
#include "Ticks.h"
#include "dsp/core/Random.h"
#include "dsp/modulators/LFO.h"

#include <gtest/gtest.h>

#include <set>

namespace Kivo {
namespace {

using namespace test;
using Param = CModSource_LFO::Param;

struct LFO : testing::Test {
    /// One cycle a bar at 240 BPM: exactly 1000 ticks.
    LFO() {
        // A bar of four quarters at 240 BPM lasts one second.
        host.tempo = 240.0;
        lfo.setHostSync(&host);
        lfo.setParameter(Param::tempoSync, 1.0f);
        // 3.5 / 24 lies midway between two multiples of 1/24, so float rounding cannot tip the
        // rate into a neighbouring step.
        lfo.setParameter(Param::rate, 3.5f / 24.0f);
    }

    // The parameters go in before noteOn, because the start phase and retrigger take effect there.
    // With 0 ticks it only starts the note.
    Signal play(LfoShape shape, int ticks,
                std::initializer_list<std::pair<Param, float>> settings = {}) {
        lfo.setWaveform(shape);
        for (const auto& [name, value] : settings)
            lfo.setParameter(name, value);
        lfo.noteOn(0);
        return runBipolarTicks(lfo, ticks);
    }

    static size_t distinctValues(const Signal& signal) {
        return std::set(signal.begin(), signal.end()).size();
    }

    // The LFO keeps a pointer to this object, so it is declared first and destroyed last. Changes
    // to its fields reach the LFO without another call.
    MoraHostSync host;
    CModSource_LFO lfo;
};

TEST_F(LFO, DrawsEveryPeriodicShape) {
    // Shape numbers outside the known ones, such as 12 and -128, play the sine. The variable
    // triangle falls until its width and then rises: for 0.25 it is at -1 after a quarter and at
    // -1 + 2 * 0.5 / 0.75 = 0.333 after three.
    const struct {
        LfoShape shape;
        float width;
        std::array<double, 4> values; ///< at 1/8, 1/4, 5/8 and 3/4 of the cycle
    } cases[] = {
        {LfoShape::sine, 0.5f, {0.70, 1, -0.70, -1}},
        {LfoShape::triangle, 0.5f, {0.5, 1, -0.5, -1}},
        {LfoShape::fallingSaw, 0.5f, {0.73, 0.46, -0.34, -0.61}},
        {LfoShape::risingSaw, 0.5f, {-0.74, -0.47, 0.33, 0.60}},
        {LfoShape::square, 0.5f, {-1.008, -1.008, 1, 1}},
        {LfoShape::constant, 0.5f, {1, 1, 1, 1}},
        {LfoShape::pulse, 0.7f, {-1, -1, -1, 1}},
        {LfoShape::variableTriangle, 0.25f, {0, -1, 0, 0.333}},
        {LfoShape::variableTriangle, 0.0f, {-0.75, -0.5, 0.25, 0.5}},
        {LfoShape::roundedVariableTriangle, 0.5f, {0.75, 0, -0.75, 0}},
        {LfoShape(12), 0.5f, {0.70, 1, -0.70, -1}},
        {LfoShape(-128), 0.5f, {0.70, 1, -0.70, -1}},
    };
    for (const auto& c : cases) {
        const auto cycle = play(c.shape, 1000, {{Param::width, c.width}});
        const std::array<size_t, 4> ticks{125, 250, 625, 750};
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(cycle[ticks[i] - 1], c.values[i], 0.006)
                << "shape " << int(c.shape) << ", tick " << ticks[i];
    }
}

TEST_F(LFO, SmoothingAndStepsTurnTheCurveIntoStairs) {
    const auto smooth = play(LfoShape::sine, 999);
    // The first output belongs to tick 1, so the reference sine starts 1 ms into its cycle.
    EXPECT_LT(largestDifference(smooth, slice(sine(1.0, 1.0, 1.0, tickRate), 0.001, 1.0, tickRate)),
              0.015);
    EXPECT_EQ(distinctValues(play(LfoShape::risingSaw, 999, {{Param::smoothing, 0.0f}})), 16u);
    // The step setting wins over the smoothing: even at full smoothing only six levels are left.
    EXPECT_EQ(distinctValues(
                  play(LfoShape::risingSaw, 999, {{Param::smoothing, 1.0f}, {Param::steps, 1.0f}})),
              6u);
}

TEST_F(LFO, TakesTheUserTableAnewEachTime) {
    CModSource_LFO::Table table{};
    for (const int8_t value : {int8_t(127), int8_t(-64)}) {
        // A quarter of the cycle, 250 ticks, lands on entry 4. The table is changed in place and
        // handed over again, and the setWaveform inside play, which passes no table, must not lose
        // it.
        table[4] = value;
        lfo.setWaveform(LfoShape::user, &table);
        EXPECT_NEAR(play(LfoShape::user, 250).back(), value / 127.0, 1e-4);
    }
}

TEST_F(LFO, RunsAtItsFreeOrSyncedRate) {
    // The free rate is 0.025 + 99.975 * rate^2 Hz, so 0.1 gives 1.02475. Synced rates outside 0 to
    // 1 stop at the ends, and NaN counts as 0.
    const struct {
        float sync, rate;
        double hertz;
    } cases[] = {{0, 0.0f, 0.025},       {0, 0.1f, 1.02475}, {0, 1.0f, 100},
                 {1, 0.0f, 0.25},        {1, 0.5f, 1.5},     {1, 1.0f, 1 / 0.09375},
                 {1, 7.0f, 1 / 0.09375}, {1, -1.0f, 0.25},   {1, NAN, 0.25}};
    for (const auto& c : cases) {
        play(LfoShape::sine, 7, {{Param::tempoSync, c.sync}, {Param::rate, c.rate}});
        // Seven ticks are short enough that even 100 Hz only reaches a phase of 0.7 and does not
        // wrap.
        EXPECT_NEAR(lfo.getVoicePhase(0) / 0.007, c.hertz, c.hertz * 1e-5) << c.rate;
    }
}

TEST_F(LFO, ANoteStartsAtTheStartPhaseOrJoinsTheRunningCycle) {
    const auto phaseAfterNoteOn = [&](std::initializer_list<std::pair<Param, float>> settings,
                                      LfoShape shape = LfoShape::sine) {
        play(shape, 0, settings);
        return lfo.getVoicePhase(0);
    };
    EXPECT_EQ(phaseAfterNoteOn({{Param::startPhase, -1.0f}}), 0.0f);
    EXPECT_EQ(phaseAfterNoteOn({{Param::startPhase, 0.3f}}), 0.3f);
    // The start phase is still 0.3 from the line before, but the random shape begins at 0.
    EXPECT_EQ(phaseAfterNoteOn({}, LfoShape::random), 0.0f);

    host.quarterNotes = 9.0;
    // Nine quarters are 2.25 bars, so the phase is 0.25, and the start phase of 0.3 is not added.
    // At -1 quarter the phase wraps up to 0.75.
    EXPECT_EQ(phaseAfterNoteOn({{Param::retrigger, 0.0f}}), 0.25f);
    host.quarterNotes = -1.0;
    EXPECT_EQ(phaseAfterNoteOn({}), 0.75f) << "during a count-in";

    lfo.setTimeOrigin(10 * 44100.0);
    // Without sync the phase follows the time origin: 10 s at 1.02475 Hz are 10.2475 cycles. The
    // retrigger is still off from above.
    EXPECT_NEAR(phaseAfterNoteOn({{Param::tempoSync, 0.0f}, {Param::rate, 0.1f}}), 0.2475, 1e-5);
}

TEST_F(LFO, RandomDrawsOncePerCycleAndGlides) {
    setRandomSeed(4711);
    const auto jumps = play(LfoShape::random, 4500, {{Param::smoothing, 0.0f}});
    // The product must wrap at 32 bits, hence the unsigned constants. Dividing by 2^31 and
    // subtracting 1 maps the result to -1 to 1.
    EXPECT_NEAR(jumps[0], (0x12671267u * 196314165u + 907633515u) / 2147483648.0 - 1.0, 1e-6);
    int changes = 0;
    for (size_t i = 1; i < jumps.size(); ++i)
        changes += std::abs(jumps[i] - jumps[i - 1]) > 1e-5f ? 1 : 0;
    // In 4500 ticks the cycle starts anew four times after the first draw.
    EXPECT_EQ(changes, 4);

    lfo.reset();
    const float glided = play(LfoShape::random, 693, {{Param::smoothing, 1.0f}}).back();
    // 693 ticks are 1000 * ln 2, so a glide from 0 with a time constant of 1000 ticks is half way
    // to the drawn value.
    EXPECT_NEAR(glided, 0.5 * lfo.getVoiceValue(0), 1e-3);
}

TEST_F(LFO, PositionLockedRandomRepeatsWithTheSong) {
    const auto valueAt = [&](double quarterNotes) {
        host.quarterNotes = quarterNotes;
        return play(LfoShape::positionLockedRandom, 1, {{Param::smoothing, 0.0f}}).back();
    };
    EXPECT_NEAR(valueAt(0.0), 0x3C6E / 65535.0, 1e-6);
    const float barFive = valueAt(16.0);
    EXPECT_GT(std::abs(valueAt(-4.0) - barFive), 1e-3);
    // Going back to the same bar after another one must give the same value, so it depends on the
    // position and not on the order of the draws.
    EXPECT_NEAR(valueAt(16.0), barFive, 1e-6);
}

TEST_F(LFO, FadesInStraightOrCurvedAfterEachNote) {
    // The constant shape is 1 throughout, so the output is the fade itself. At full fade time it
    // takes 4000 ticks, which puts index 1999 at the half.
    for (const auto& [curve, halfway] : {std::pair{0.0f, 0.5}, {0.2f, 1.0 / 9.0}}) {
        const auto fade =
            play(LfoShape::constant, 4100, {{Param::fadeTime, 1.0f}, {Param::fadeCurve, curve}});
        EXPECT_NEAR(fade[1999], halfway, 1e-3);
        EXPECT_FLOAT_EQ(fade.back(), 1.0f);
    }
}

} // namespace
} // namespace Kivo
