/*
 * Plays known signals through the dynamics effects and compares what comes out with figures worked
 * out by hand: static curves, attack and release times, ceilings, delays and meter readings. An
 * InsertRig holds one effect and its settings; play feeds it a signal and returns the output, and
 * the effect's state carries over from one play to the next. Many tests rely on that order, first
 * driving an effect into reduction and then measuring its recovery. The later tests change
 * settings while sound is running and look for clicks, overshoot and fades that do not finish.
 */
#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/inserts/dynamics/AnalogPeakCompressor.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/dynamics/Puncher.h"
#include "support/Clicks.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kivo::test {
namespace {

using namespace fx;

/// The gate's and the compressor's time controls.
float timeControl(double milliseconds) {
    // Inverts milliseconds = 1 + 1499 x control^3, so 1 ms gives 0 and 1500 ms gives 1. For 50 ms
    // the control is the cube root of 49 / 1499, about 0.32.
    return float(std::cbrt((milliseconds - 1.0) / 1499.0));
}

/// The gain over time for a steady level.
template <typename Effect>
Signal gainCurve(InsertRig<Effect>& rig, float level, double seconds) {
    // The rig is not reset here, so a second call continues from the gain the first one left. The
    // level must not be zero, as the output is divided by it.
    auto output = rig.play(constant(level, seconds));
    for (float& sample : output)
        sample /= level;
    return output;
}

TEST(Gate, OpensAndClosesAtTwoThresholdsOnEachSide) {
    using enum GateParam;
    // It opens at -24 dB (0.063) and closes 12 dB below that (0.016).
    InsertRig<Gate> rig({{open, 0.5f}, {close, 0.75f}, {attack, 0.0f}, {release, 0.0f}});
    // The order matters, as each level starts from the state before it: 0.06 is too quiet to open
    // the gate, 0.066 opens it, 0.017 keeps it open, 0.015 closes it, and 0.06 again no longer
    // opens it.
    for (const auto [level, gain] :
         {std::pair{0.06f, 0.0}, {0.066f, 1.0}, {0.017f, 1.0}, {0.015f, 0.0}, {0.06f, 0.0}})
        EXPECT_NEAR(gainCurve(rig, level, 0.2).back(), gain, 1e-4) << level;

    // The quiet left side must stay shut while the loud right side is open, so one side's level
    // may not open the other.
    const auto uneven = rig.play({constant(0.01f, 0.1), constant(0.5f, 0.1)});
    EXPECT_NEAR(uneven.left.back(), 0.0, 1e-6);
    EXPECT_NEAR(uneven.right.back(), 0.5, 1e-4);

    // Inverted, the gate passes the quiet level and holds back the loud one. Both carry the 6 dB
    // of gain, and the loud one also the floor of -20 dB, which leaves -14 dB.
    rig.set({{invert, 1.0f}, {floor, 2.0f / 3.0f}, {gain, 0.25f}});
    EXPECT_NEAR(toDecibels(gainCurve(rig, 0.01f, 0.2).back()), 6.0, 0.01);
    EXPECT_NEAR(toDecibels(gainCurve(rig, 0.5f, 0.2).back()), 6.0 - 20.0, 0.01);
}

TEST(Gate, KeepsItsAttackHoldAndReleaseTimes) {
    using enum GateParam;
    InsertRig<Gate> rig({{open, 0.5f},
                         {attack, timeControl(50.0)},
                         {hold, timeControl(200.0)},
                         {release, timeControl(100.0)}});
    auto input = constant(0.001f, 0.4);
    // One loud sample opens the gate, and the 0.001 that follows is too quiet to do so. It only
    // serves to make the gain visible over time.
    input[0] = 1.0f;
    const auto output = rig.play(input);
    // The attack closes 99 % of the gap in its 50 ms, so 90 % at half that time. The hold runs
    // from the opening at 0 s and contains the attack; the release starts at 0.2 s and falls to
    // 0.1 after 50 ms and 0.01 after 100 ms.
    for (const auto [seconds, gain] :
         {std::pair{0.025, 0.9}, {0.05, 0.99}, {0.199, 1.0}, {0.25, 0.1}, {0.3, 0.01}})
        EXPECT_NEAR(valueAt(output, seconds) / 0.001, gain, 0.002) << seconds;
}

TEST(Compressor, SettlesOnTheCurveOfAFeedbackDetector) {
    using enum CompressorParam;
    // With equal times the gain settles at 1 / (1 + 2 x level / threshold).
    InsertRig<Compressor> rig({{threshold, 0.5f}, {attack, 0.1f}, {release, 0.1f}});
    const auto expected = [](double level) {
        // The threshold of -24 dB is 10^-1.2 = 0.063. A level of 0.25 then gives 1 / (1 + 7.92) =
        // 0.112, and a level right at the threshold a third.
        return 1.0 / (1.0 + 2.0 * level / std::pow(10.0, -1.2));
    };
    for (const float level : {0.001f, 0.03f, 0.25f, 1.0f})
        EXPECT_NEAR(gainCurve(rig, level, 0.1).back(), expected(level), 1e-4) << level;

    rig.set({{makeUp, 0.25f}, {amount, 0.5f}});
    // An amount of 0.5 mixes in a quarter of the compressed sound, which the make-up raises by
    // 3.981 (12 dB): 0.75 + 0.25 x 3.981 x 0.112 = 0.862.
    EXPECT_NEAR(gainCurve(rig, 0.25f, 0.1).back(), 0.75 + 0.25 * 3.981 * expected(0.25), 1e-3);
}

TEST(Compressor, KeepsItsTimesAndReportsItsRecoveryAsATail) {
    using enum CompressorParam;
    InsertRig<Compressor> rig({{attack, timeControl(50.0)}, {release, timeControl(200.0)}});
    EXPECT_EQ(rig.effect.getTailSamples(), 44);

    // Halfway through the 50 ms attack the gain is down to 0.1.
    EXPECT_NEAR(valueAt(gainCurve(rig, 1.0f, 0.2), 0.025), 0.1, 0.002);
    // Must be read before the next signal lets the gain recover. A release that covers 99 % in 0.2
    // s has a time constant of 0.2 / ln 100 = 43 ms; three of those and the 44 samples from before
    // make about 5790.
    EXPECT_NEAR(rig.effect.getTailSamples(), 3.0 * 0.2 * defaultRate / std::log(100.0) + 44.0,
                30.0);
    // The level is far too low to cause any reduction, so this shows the release alone: half of
    // its 200 ms brings the gain back to 0.9.
    EXPECT_NEAR(valueAt(gainCurve(rig, 1e-7f, 0.2), 0.1), 0.9, 0.002);
}

TEST(Compressor, LeavesWhatLiesOutsideItsBandAlone) {
    using enum CompressorParam;
    const auto cutAt = [](double hertz) {
        // The control's square is the cutoff in radians per sample: 400 Hz gives 0.057, so the
        // control stands at 0.239.
        return float(std::sqrt(2.0 * std::numbers::pi * hertz / defaultRate));
    };
    struct Case {
        float low, high;
        // One flag for each of the test frequencies below, in the same order.
        std::array<bool, 3> compressed;
    };
    for (const auto& [low, high, compressed] : {Case{0.0f, 1.0f, {true, true, true}},
                                                {cutAt(400.0), 1.0f, {false, true, true}},
                                                {0.0f, cutAt(2500.0), {true, true, false}},
                                                {cutAt(400.0), cutAt(2500.0), {false, true, false}},
                                                {0.5f, 0.5f, {false, false, false}}}) {
        // A new rig for each band, so that no reduction or filter state leaks from one case into
        // the next.
        InsertRig<Compressor> rig({{lowCut, low}, {highCut, high}});
        const double frequencies[] = {20.0, 1000.0, 16000.0};
        for (size_t i = 0; i < compressed.size(); ++i) {
            const double gain = rig.gainAt(frequencies[i], 0.5);
            // The tolerances differ on purpose of the question asked: a compressed tone only has
            // to end up at 0.5 or lower, while one outside the band must stay within a tenth of
            // unity.
            EXPECT_NEAR(gain, compressed[i] ? 0.2 : 1.0, compressed[i] ? 0.3 : 0.1)
                << low << " to " << high << " at " << frequencies[i];
        }
    }
}

/// The limiter's gain controls at unity.
const float unityInput = std::sqrt(1.0f / 8.0f), unityOutput = std::sqrt(1.0f / 7.964938f);

TEST(Limiter, InstantModeHoldsEverySampleUnderTheCeilingAndRecovers) {
    using enum LimiterParam;
    // A threshold of -10 dB, which the make-up brings back to -0.1 dB.
    InsertRig<Limiter> rig({{inputGain, unityInput},
                            {outputGain, unityOutput},
                            {ceiling, fromMidi(50)},
                            {release, 0.0f}});
    // At -20 dB the signal lies below the threshold, so only the make-up of -0.1 + 10 = 9.9 dB is
    // heard.
    EXPECT_NEAR(toDecibels(gainCurve(rig, 0.1f, 0.01).back()), 9.9, 0.01);

    // Both sides share one gain. The left noise alone would stay under the threshold, yet it is
    // turned down with the right one and keeps its ratio of 0.1 to 4.0, a fortieth.
    const auto loud = rig.play({noise(0.1, 0.1), noise(0.1, 4.0)});
    EXPECT_NEAR(toDecibels(peak(loud.right)), -0.1, 0.01);
    EXPECT_NEAR(peak(loud.left), peak(loud.right) / 40.0, 1e-4);

    // 10 dB of reduction falls to 1/e in the shortest release, 20 ms.
    gainCurve(rig, 1.0f, 0.3);
    // The release is exponential in decibels: of the 10 dB, 3.7 are left after 20 ms, so the gain
    // reads 9.9 - 3.7 = 6.2 dB.
    EXPECT_NEAR(toDecibels(valueAt(gainCurve(rig, 0.01f, 0.1), 0.02)), 9.9 - 10.0 / std::numbers::e,
                0.05);
}

TEST(Limiter, LookAheadModeDelaysByItsAttackAndSettlesOnItsCeiling) {
    using enum LimiterParam;
    // The delay grows by 5600 samples over the control's range but stops at 4410: 0.01 gives 56
    // and 0.5 gives 2800. The impulse signal of 0.15 s is longer than the longest delay.
    for (const auto [control, samples] :
         {std::pair{0.0f, 0}, {0.01f, 56}, {0.5f, 2800}, {1.0f, 4410}}) {
        InsertRig<Limiter> rig({{mode, 0.0f}, {attack, control}});
        EXPECT_EQ(onsetIndex(rig.play(impulse(0.15, 0.1f))), samples);
    }

    InsertRig<Limiter> rig({{mode, 0.0f},
                            {inputGain, unityInput},
                            {outputGain, unityOutput},
                            {ceiling, fromMidi(50)}});
    // In this mode the same ceiling setting puts the threshold at 0.505, not at -10 dB. The
    // make-up is 1.88, and a limited peak comes out at 1.88 x 0.505 = 0.95.
    const double makeUp = 1.0 / 0.505 - 0.1;
    EXPECT_NEAR(gainCurve(rig, 0.1f, 0.01).back(), makeUp, 1e-3);
    // Only the second half of the tone is measured, after the limiter has settled. Input levels of
    // 1 and 8 must end at the same peak.
    for (const double level : {1.0, 8.0})
        EXPECT_NEAR(peak(slice(rig.play(sine(1000.0, 0.1, level)), 0.05, 0.1)), makeUp * 0.505,
                    0.005);
}

TEST(Limiter, AutomaticReleaseIsSlowerAfterDeeperLimiting) {
    using enum LimiterParam;
    // The gain is 0.9 over the envelope, so 0.9 / gain recovers the envelope, and what exceeds 1
    // is compared with the excess at the start. The level must be above 1, or there is no excess
    // to divide by.
    const auto recovered = [](float level) {
        InsertRig<Limiter> rig(
            {{mode, 0.0f}, {inputGain, unityInput}, {outputGain, unityOutput}, {release, 0.0f}});
        gainCurve(rig, level, 0.05);
        // The share of the envelope's excess that is left after 100 ms.
        return (0.9 / gainCurve(rig, 0.01f, 0.1).back() - 1.0) / (level - 1.0);
    };
    EXPECT_LT(recovered(1.5f), 0.1);
    // A deep reduction halves its excess every 651 ms, so 100 ms leave 2^(-100 / 651) = 0.90 of
    // it: the envelope falls from 32 only to about 29.
    EXPECT_NEAR(recovered(32.0f), std::exp2(-100.0 / 651.0), 0.01);
}

/// A control dragged out to its far end and back in twelve steps over 0.2 s, as a hand drags a
/// dial, while a dark chord in just intonation holds: the worst click and the steepest fall of that
/// stretch.
struct DragReading {
    ClickReading click, fall;
};

// The control is moved between sub-blocks, as in a running effect. The rig should already stand at
// the from value, or the first block adds a jump of its own.
template <typename Effect>
DragReading dragOverAChord(InsertRig<Effect>& rig, typename Effect::Param control, int from,
                           int to) {
    constexpr double settle = 0.3, drag = 0.2, steps = 12.0;
    Signal chord = silence(2.0 * settle + drag);
    for (const double hertz : {220.0, 275.0, 330.0}) { // 4:5:6, which repeats every 18 ms
        const auto note = sine(hertz, 2.0 * settle + drag, 0.05);
        for (size_t i = 0; i < chord.size(); ++i)
            chord[i] += note[i];
    }
    StereoSignal sound{chord, chord};
    forEachSubBlock(sound, [&](StereoBlock block, int start) {
        // The drag runs from t = 0 to 1; t is negative while the chord settles and above 1 after
        // the drag.
        const double t = (double(start) / defaultRate - settle) / drag;
        // Rounding up makes the first step fall right at the start of the drag, and the clamp
        // holds the dial still before and after it.
        const double step = std::clamp(std::ceil(t * steps), 0.0, steps) / steps;
        // Rises to 1 at the sixth step and returns to 0 at the twelfth. From 1 to 5, the second
        // step has a share of 1/3 and sets 1 + 4/3, rounded to 2.
        const double share = step < 0.5 ? 2.0 * step : 2.0 * (1.0 - step);
        rig.effect.setParameter(control, fromMidi(int(std::lround(from + (to - from) * share))));
        rig.effect.process(block);
    });
    // Both sides carry the same chord, so the left one is enough. The settling time at either end
    // is left out of the reading.
    return {worstClick(sound.left, defaultRate, settle, settle + drag),
            steepestFall(sound.left, defaultRate, settle, settle + drag)};
}

/// The settings of a new slot of each type, as stored.
InsertRig<Limiter> newLimiter() {
    using enum LimiterParam;
    // Mode 0 is the look-ahead mode, where the attack is also a delay, so turning it moves the
    // sound in time.
    return InsertRig<Limiter>({{inputGain, fromMidi(45)},
                               {ceiling, fromMidi(50)},
                               {attack, fromMidi(1)},
                               {release, fromMidi(10)},
                               {mode, 0.0f},
                               {outputGain, fromMidi(35)}});
}

InsertRig<Compressor> newCompressor() {
    using enum CompressorParam;
    return InsertRig<Compressor>({{threshold, fromMidi(32)},
                                  {attack, 0.0f},
                                  {release, fromMidi(64)},
                                  {makeUp, fromMidi(64)},
                                  {amount, fromMidi(100)},
                                  {lowCut, 0.0f},
                                  {highCut, 1.0f}});
}

TEST(Dynamics, ADialDraggedOverAHeldChordDoesNotClick) {
    constexpr double clickDecibels = 12.0, cutDecibels = -5.0;
    struct Case {
        const char* what;
        // Each drag builds its own rig, so the cases do not affect each other.
        std::function<DragReading()> drag;
    };
    const Case cases[] = {
        {"limiter attack",
         [] {
             auto rig = newLimiter();
             return dragOverAChord(rig, LimiterParam::attack, 1, 5);
         }},
        {"limiter attack, from the longest",
         [] {
             auto rig = newLimiter();
             // Puts the dial where the drag begins before any sound is played.
             rig.set({{LimiterParam::attack, fromMidi(5)}});
             return dragOverAChord(rig, LimiterParam::attack, 5, 0);
         }},
        {"compressor threshold, with the fastest release",
         [] {
             auto rig = newCompressor();
             rig.set({{CompressorParam::threshold, 1.0f}, {CompressorParam::release, 0.0f}});
             return dragOverAChord(rig, CompressorParam::threshold, 127, 0);
         }},
        {"compressor low cut",
         [] {
             auto rig = newCompressor();
             return dragOverAChord(rig, CompressorParam::lowCut, 0, 127);
         }},
        {"compressor high cut",
         [] {
             auto rig = newCompressor();
             return dragOverAChord(rig, CompressorParam::highCut, 127, 0);
         }},
    };
    for (const auto& [what, drag] : cases) {
        const auto [click, fall] = drag();
        // Both readings are upper limits, and the message gives the time of the worst spot.
        EXPECT_LT(click.decibels, clickDecibels) << what << ", at " << click.seconds << " s";
        EXPECT_LT(fall.decibels, cutDecibels) << what << ", at " << fall.seconds << " s";
    }
}

TEST(Dynamics, AFadeUnderWayWhenTheRateDropsStaysBetweenItsTwoSounds) {
    // A rate that halves during a fade halves the fade's length; what is left of it must not
    // overshoot, which would play louder than either side of the fade.
    const auto expectNoOvershoot = [](auto& rig, auto change, const char* what) {
        // The effect starts at twice the usual rate, so that the later call halves it.
        rig.effect.setSampleRate(2.0f * float(defaultRate));
        rig.effect.activate();
        rig.effect.reset();
        const double before = peak(slice(rig.play(sine(330.0, 0.2, 0.5)), 0.1, 0.2));
        change(rig);
        // Only 88 samples, so that the fade has begun but is still under way when the rate drops.
        rig.play(sine(330.0, 0.002, 0.5));
        rig.effect.setSampleRate(float(defaultRate));
        // There is no reset in between: the rest of the fade must play out at the new rate within
        // this stretch.
        const double during = peak(rig.play(sine(330.0, 0.05, 0.5)));
        const double after = peak(slice(rig.play(sine(330.0, 0.2, 0.5)), 0.1, 0.2));
        // The louder of the two settled sounds is the limit, with 1 % to spare.
        EXPECT_LT(during, 1.01 * std::max(before, after)) << what;
    };
    // The jump in attack changes the look-ahead delay, which makes the limiter fade from one delay
    // to the other.
    auto limiter = newLimiter();
    expectNoOvershoot(
        limiter, [](auto& rig) { rig.set({{LimiterParam::attack, 0.5f}}); }, "limiter");
    auto compressor = newCompressor();
    // From the band of nothing, which passes the tone as it is, to the compressed sound.
    compressor.set({{CompressorParam::makeUp, 0.0f},
                    {CompressorParam::threshold, 0.5f},
                    {CompressorParam::lowCut, 1.0f}});
    expectNoOvershoot(
        compressor, [](auto& rig) { rig.set({{CompressorParam::lowCut, 0.0f}}); }, "compressor");
}

TEST(Dynamics, MetersShowGainAndOutputOnlyWhileWatched) {
    // The parameter is a forwarding reference because the rigs below are passed as temporaries.
    const auto check = [](auto&& rig) {
        auto& meters = rig.effect.meters;
        meters.gain.readPeak();
        meters.output.readPeak();
        // Played with the meters still off: it settles the gain for the comparison below and must
        // leave nothing in the meter.
        const float gain = gainCurve(rig, 0.5f, 0.3).back();
        EXPECT_EQ(meters.gain.getNumReady(), 0);

        meters.enabled = true;
        // One reading per 512 samples, so ten in all. The level is the same as before, which keeps
        // the gain where it settled.
        rig.play(Signal(10 * 512, 0.5f));
        EXPECT_EQ(meters.output.getNumReady(), 10);
        EXPECT_NEAR(meters.output.readPeak(), 0.5f * gain, 1e-3);
        EXPECT_NEAR(meters.gain.readPeak(), gain, 0.01);
    };
    check(InsertRig<Gate>({{GateParam::open, 1.0f}, {GateParam::floor, 0.9f}}));
    check(InsertRig<Compressor>({{CompressorParam::threshold, 1.0f}}));
    check(InsertRig<Limiter>({{LimiterParam::inputGain, unityInput},
                              {LimiterParam::ceiling, 0.0f},
                              {LimiterParam::outputGain, 0.0f}}));
}

/// The centre of gravity of an impulse response, in samples: its delay at the lowest frequencies.
double bassDelay(const Signal& response) {
    // The moment is not divided by the sum of the response, which is right only for a response
    // that sums to 1, as an all-pass does. For 0, 0.5, 0.5 the result is 1.5.
    double moment = 0.0;
    for (size_t i = 0; i < response.size(); ++i)
        moment += double(i) * response[i];
    return moment;
}

TEST(Puncher, DelaysTheBassByItsSectionsAndKeepsTheSpectrum) {
    using enum PuncherParam;
    // An all-pass with coefficient a delays the lowest frequencies by (1 + a) / (1 - a).
    const auto expected = [](int sections) {
        // At 44.1 kHz w is 0.0343, so the first two sections delay by 1.07 samples each. The third
        // delays by 1 / (0.0343 x 0.957) = 30.5, and each further one by 4.5 % more than the last.
        const double w = 1511.8 / defaultRate;
        double delay = 0.0;
        for (int i = 0; i < sections; ++i)
            delay += i < 2 ? (1.0 + w) / (1.0 - w) : 1.0 / (w * std::pow(0.957, i - 1));
        return delay;
    };
    // Intensities outside 0 to 1 must act like the nearest end: -4 gives one section as 0 does,
    // and 4 gives 32 as 1 does.
    for (const auto [control, sections] :
         {std::pair{-4.0f, 1}, {0.0f, 1}, {0.5f, 16}, {1.0f, 32}, {4.0f, 32}})
        for (const int passes : {1, 2}) {
            // A control value of 1 of 127 is enough to switch the second pass on.
            InsertRig<Puncher> rig({{intensity, control}, {twoPass, fromMidi(passes - 1)}});
            // The response needs room: 32 sections passed twice delay the bass by some 3700
            // samples, and 0.3 s hold 13230.
            const auto response = rig.play(impulse(0.3));
            EXPECT_NEAR(bassDelay(response) / (passes * expected(sections)), 1.0, 0.002) << control;
            EXPECT_NEAR(responseAt(response, 300.0), 1.0, 1e-3);
        }
}

TEST(Puncher, AChangeFadesThroughDryAndAlsoCompletesWhileSkipped) {
    using enum PuncherParam;
    // The tone is 60 whole cycles long, so playing it again joins on without a step that would
    // count as a click.
    const auto tone = sine(200.0, 0.3, 0.5);
    InsertRig<Puncher> rig;
    rig.play(tone);
    rig.set({{intensity, 1.0f}});
    const auto during = rig.play(tone);
    EXPECT_LT(largestStep(during), 1.5 * largestStep(tone));
    // Around 0.1 s the fade has reached the dry sound, so the output must match the input there.
    EXPECT_LT(largestDifference(slice(during, 0.099, 0.101), slice(tone, 0.099, 0.101)), 0.02);

    rig.set({{intensity, 0.0f}});
    // Restarting stands in for processing: 210 x 44 samples are about 0.21 s, in which the pending
    // change must complete without any sound being played.
    for (int tick = 0; tick < 210; ++tick)
        rig.effect.restart(44);
    // With one section the impulse peaks one sample late. A change still pending would put the
    // peak elsewhere.
    EXPECT_EQ(peakIndex(rig.play(impulse(0.01, 10.0f))), 1);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

using Peak = fx::AAAnalogFXWrapper<VFX_AnalogPeakCompressor>;

TEST(AnalogCompressor, FollowsItsStaticCurveWithAHardOrASoftKnee) {
    using enum AnalogPeakCompressorParam;
    // Threshold -10 dB, 4:1, no knee: a level above the threshold keeps a quarter of its excess.
    InsertRig<Peak> rig({{threshold, 0.5f}, {ratio, 3.0f / 19.0f}, {knee, 0.0f}});
    // A ratio control of 3/19 means 1 + 19 x 3/19 = 4. At 0 dB the excess is 10 dB, of which 2.5
    // remain, so the output is -7.5 dB.
    for (const auto [levelDb, outDb] : {std::pair{-20.0, -20.0}, {-10.0, -10.0}, {0.0, -7.5}})
        EXPECT_NEAR(
            toDecibels(rig.play(constant(float(std::pow(10.0, levelDb / 20.0)), 0.5)).back()),
            outDb, 0.05)
            << levelDb;

    // A 10 dB knee bends the curve from 5 dB below to 5 dB above the threshold.
    rig.set({{knee, 0.25f}});
    const auto& core = rig.effect.core;
    // Runs the core with the new knee before its curve is read directly.
    rig.play(silence(0.1));
    // Inside the knee the reduction grows with the square of the distance from its lower edge: 5
    // dB above the edge it is 0.75 x 5^2 / (2 x 10) = 0.94 dB.
    EXPECT_NEAR(core.staticReduction(-10.0f), -0.75f * 25.0f / 20.0f, 1e-3);
    EXPECT_EQ(core.staticReduction(-15.0f), 0.0f);
    EXPECT_NEAR(core.staticReduction(0.0f), -7.5f, 1e-3);
}

TEST(AnalogCompressor, ReachesItsReductionInTheAttackTimeAndLetsGoInTheRelease) {
    using enum AnalogPeakCompressorParam;
    // The defaults: 10 ms attack and 100 ms release; 20:1 at -20 dB.
    InsertRig<Peak> rig({{threshold, 0.0f}, {ratio, 1.0f}});
    // Twice the sum of attack and release: 2 x 0.11 s are 9702 samples.
    EXPECT_NEAR(rig.effect.getTailSamples(), 2 * 0.11 * defaultRate, 1.0);
    rig.play(silence(0.1));
    const auto gainCurve = rig.play(constant(1.0f, 0.3));
    const double full = toDecibels(gainCurve.back());
    EXPECT_NEAR(full, -20.0 * 19.0 / 20.0, 0.1);
    // The reduction approaches its end exponentially in decibels: after one attack time 63 % of
    // the 19 dB, about 12 dB, is reached.
    EXPECT_NEAR(toDecibels(valueAt(gainCurve, 0.01)), full * (1.0 - std::exp(-1.0)), 0.3);

    // At -40 dB the input is below the threshold, so only the release acts. After 100 ms 1/e of
    // the reduction, 7 dB, is left.
    const auto recovery = rig.play(constant(0.01f, 0.3));
    const double released = toDecibels(valueAt(recovery, 0.1) / 0.01);
    EXPECT_NEAR(released, full * std::exp(-1.0), 0.3);

    rig.set({{mix, 0.0f}});
    const auto input = noise(0.2);
    // The first 0.1 s is skipped, as the mix may still be on its way to dry there.
    EXPECT_LT(largestDifference(slice(rig.play(input), 0.1, 0.2), slice(input, 0.1, 0.2)), 1e-6);
}

TEST(AnalogCompressor, ItsMakeUpGivesBackAShareOfWhatAFullScalePeakLoses) {
    using enum AnalogPeakCompressorParam;
    // 20:1 at -20 dB takes 19 dB from a full-scale peak; the make-up returns its share of them.
    for (const double share : {0.0, 0.5, 1.0}) {
        InsertRig<Peak> rig({{threshold, 0.0f}, {ratio, 1.0f}, {makeUp, float(share)}});
        const double reduced = std::pow(10.0, -19.0 / 20.0);
        // The share is taken of the linear gain, not of the decibels: with 0.112 left of the peak,
        // a share of 0.5 gives 0.112 x (0.5 x 7.91 + 1) = 0.556, and a full share gives 1.
        const double expected = reduced * (share * (1.0 / reduced - 1.0) + 1.0);
        EXPECT_NEAR(rig.play(constant(1.0f, 0.3)).back(), expected, 1e-3) << share;
    }
}

TEST(AnalogCompressor, SizesItsMetersOnlyWhileInUse) {
    // Used without a rig, so that activation happens only where the test asks for it.
    Peak effect;
    EXPECT_FALSE(effect.needsActivation());
    effect.activate();
    EXPECT_EQ(effect.core.gainTap.getSize(), ScopeFifo::viewSize);
    effect.deactivate();
    EXPECT_EQ(effect.core.levelTap.getSize(), ScopeFifo::idleSize);
}

} // namespace
} // namespace Kivo::test
