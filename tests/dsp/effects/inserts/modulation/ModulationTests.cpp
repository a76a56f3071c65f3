#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/inserts/modulation/Rotary.h"
#include "dsp/effects/inserts/modulation/Wahwah.h"
#include "dsp/effects/inserts/modulation/choruses/Chorus.h"
#include "dsp/effects/inserts/modulation/choruses/Ensemble.h"
#include "dsp/effects/inserts/modulation/choruses/Flanger.h"
#include "dsp/effects/inserts/modulation/choruses/RolandChorus.h"
#include "dsp/effects/inserts/modulation/phasers/AAPhaser.h"
#include "dsp/effects/inserts/modulation/phasers/AnalogPhaser.h"
#include "dsp/effects/inserts/modulation/phasers/Phaser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <numeric>

namespace Kivo::test {
namespace {

using namespace fx;

constexpr double msPerSample = 1000.0 / defaultRate;

/// Clicks at a fixed spacing, and for each the delay in samples of its first and its last echo.
struct EchoTimes {
    std::vector<int> first, last;
};

template <typename Effect>
EchoTimes echoTimes(InsertRig<Effect>& rig, double seconds, int spacing, double threshold = 0.05) {
    Signal clicks = silence(seconds);
    for (size_t i = 0; i < clicks.size(); i += size_t(spacing))
        clicks[i] = 1.0f;
    const auto echoes = rig.play(clicks);
    EchoTimes times;
    for (size_t start = 0; start + size_t(spacing) <= echoes.size(); start += size_t(spacing)) {
        const Samples window(echoes.data() + start, size_t(spacing));
        int first = -1, last = -1;
        for (int i = 1; i < spacing; ++i)
            if (std::abs(window[size_t(i)]) > threshold) {
                first = first < 0 ? i : first;
                last = i;
            }
        times.first.push_back(first);
        times.last.push_back(last);
    }
    return times;
}

/// The cycles that a series goes through: its rises from the bottom to the top fifth of its range.
int cyclesOf(const std::vector<int>& series) {
    const auto [low, high] = std::ranges::minmax(series);
    const double fifth = 0.2 * (high - low);
    int cycles = 0;
    bool fromBottom = false;
    for (const int value : series) {
        if (value <= low + fifth)
            fromBottom = true;
        if (fromBottom && value >= high - fifth) {
            ++cycles;
            fromBottom = false;
        }
    }
    return cycles;
}

/// The sum of the samples around a time: an echo's height, however it falls between samples.
double echoAt(const Signal& signal, int at) {
    double sum = 0.0;
    for (int i = std::max(0, at - 3); i <= at + 3 && i < int(signal.size()); ++i)
        sum += signal[size_t(i)];
    return sum;
}

TEST(Chorus, EachLayoutSitsItsVoicesWhereItsTimeAndDepthSay) {
    using enum ChorusParam;
    // Without a sweep both chorus voices of a side lie at 15 ms and sum to twice the input.
    InsertRig<Chorus> still({{dry, 0.0f}, {wet, 1.0f}, {speed, 0.0f}, {depth, 0.0f}, {time, 1.0f}});
    const auto echoes = still.playBoth(impulse(0.05));
    for (const auto& side : {echoes.left, echoes.right}) {
        EXPECT_NEAR(peakIndex(side) * msPerSample, 15.0, 0.1);
        EXPECT_NEAR(echoAt(side, peakIndex(side)), 2.0, 1e-3);
    }

    // The flanger's one voice sweeps from 5 % to 9.5 % + 5 % of 30 ms, once a second at full
    // speed, and its feedback is inverted.
    InsertRig<Chorus> flanger({{dry, 0.0f}, {wet, 1.0f}, {speed, 1.0f}, {depth, 1.0f}},
                              ChorusLayout::flanger);
    const auto times = echoTimes(flanger, 3.0, 441, 0.3);
    // The delay glides after the sweep, and so falls a little short of its turning points.
    const auto [shortest, longest] = std::ranges::minmax(times.first);
    EXPECT_NEAR(shortest, 0.095 * 1323, 6.0);
    EXPECT_NEAR(longest, 0.095 * 1323 + 0.05 * 1323, 6.0);
    EXPECT_EQ(cyclesOf(times.first), 3);

    flanger.set({{speed, 0.0f}, {depth, 0.0f}, {feedback, 1.0f}});
    flanger.effect.reset();
    const auto ringing = flanger.play(impulse(0.05));
    const int delay = peakIndex(ringing);
    EXPECT_NEAR(echoAt(ringing, 2 * delay) / echoAt(ringing, delay), -0.9, 0.02);
}

/// The delays, in samples, of the echoes in an impulse response: the centres of its loud runs.
std::vector<double> echoDelays(Samples response, double threshold = 0.1) {
    std::vector<double> delays;
    double weight = 0.0, moment = 0.0;
    for (size_t i = 0; i <= response.size(); ++i) {
        const double height = i < response.size() ? std::abs(response[i]) : 0.0;
        if (height > threshold) {
            weight += height;
            moment += height * double(i);
        } else if (weight > 0.0) {
            delays.push_back(moment / weight);
            weight = moment = 0.0;
        }
    }
    return delays;
}

TEST(Chorus, SpreadsItsVoicesAlongTheSweepAndTheRightSideByTheWidth) {
    using enum ChorusParam;
    // Almost no sweep (0.03 Hz), time 0: each voice sits at 1 % of the 1323-sample memory plus its
    // place on the sweep, depth x t (2 - t) with t = |2 phase - 1| and half the memory as depth.
    const auto delayAt = [](double phase) {
        const double t = std::abs(2.0 * phase - 1.0);
        return 0.01 * 1323 + 0.5 * 1323 * t * (2.0 - t);
    };
    struct Case {
        ChorusLayout layout;
        float width;
        std::vector<double> leftPhases, rightPhases;
    };
    // The chorus's two voices lie a third of a cycle apart, the ensemble's three a fifth, and the
    // right side is ahead by the width times half that spacing.
    const Case cases[] = {
        {ChorusLayout::chorus, 1.0f, {0.0, 1.0 / 3.0}, {1.0 / 6.0, 0.5}},
        {ChorusLayout::chorus, 0.0f, {0.0, 1.0 / 3.0}, {0.0, 1.0 / 3.0}},
        {ChorusLayout::ensemble, 1.0f, {0.0, 0.2, 0.4}, {0.1, 0.3, 0.5}},
    };
    for (const auto& c : cases) {
        InsertRig<Chorus> rig({{dry, 0.0f},
                               {wet, 1.0f},
                               {speed, 0.0f},
                               {depth, 1.0f},
                               {time, 0.0f},
                               {width, c.width}},
                              c.layout);
        const auto echoes = rig.playBoth(impulse(0.05));
        for (const auto& [side, phases] :
             {std::pair{&echoes.left, &c.leftPhases}, {&echoes.right, &c.rightPhases}}) {
            std::vector<double> expected;
            for (const double phase : *phases)
                expected.push_back(delayAt(phase));
            std::ranges::sort(expected);
            const auto found = echoDelays(*side);
            ASSERT_EQ(found.size(), expected.size()) << int(c.layout) << " " << c.width;
            for (size_t k = 0; k < found.size(); ++k)
                EXPECT_NEAR(found[k], expected[k], 2.0) << int(c.layout) << " " << c.width;
        }
    }

    // The ensemble's voices all hear both sides; the chorus keeps them apart.
    for (const auto [layout, crossed] :
         {std::pair{ChorusLayout::ensemble, 1.5}, {ChorusLayout::chorus, 0.0}}) {
        InsertRig<Chorus> rig({{dry, 0.0f}, {wet, 1.0f}, {speed, 0.0f}}, layout);
        const auto echoes = rig.play(StereoSignal{impulse(0.05), silence(0.05)});
        const double heard = std::accumulate(echoes.right.begin(), echoes.right.end(), 0.0);
        EXPECT_NEAR(heard, crossed, 1e-3) << int(layout);
    }
}

TEST(Chorus, HoldsMemoryOnlyWhileActiveAndNeverReadsBeyondIt) {
    using enum ChorusParam;
    InsertRig<Chorus> rig({{dry, 0.0f}, {wet, 1.0f}, {speed, 0.0f}, {depth, 1.0f}, {time, 1.0f}});
    // Time and depth at full would reach the whole memory; the last sample is as far as it goes.
    const auto echoes = rig.play(impulse(0.1));
    EXPECT_TRUE(allFinite(echoes));
    EXPECT_LE(peakIndex(echoes), 1323);
    EXPECT_EQ(rig.effect.getTailSamples(), 44100);

    rig.effect.deactivate();
    EXPECT_FALSE(rig.effect.isActive());
    const auto input = noise(0.01);
    EXPECT_EQ(rig.play(input), input);
}

TEST(Phaser, ShiftsTheLeftSideOneWayAndTheRightTheOther) {
    using enum PhaserParam;
    // The sweep runs at 3.003 Hz at full rate, and that is the shift.
    InsertRig<Phaser> rig(
        {{dry, 0.0f}, {wet, 1.0f}, {rate, 1.0f}, {depth, 1.0f}, {feedback, 0.0f}});
    const auto shifted = rig.playBoth(sine(1000.0, 4.0, 0.5));
    const double left = Spectrum(slice(shifted.left, 1.0, 4.0)).strongest().hertz;
    const double right = Spectrum(slice(shifted.right, 1.0, 4.0)).strongest().hertz;
    EXPECT_NEAR(std::abs(left - 1000.0), 3.003, 0.2);
    EXPECT_NEAR(left + right, 2000.0, 0.2);

    rig.set({{dry, 1.0f}, {wet, 0.0f}});
    const auto input = noise(0.5);
    EXPECT_LT(largestDifference(slice(rig.play(input), 0.2, 0.5), slice(input, 0.2, 0.5)), 1e-4);
}

TEST(AAPhaser, PutsItsNotchWhereTheStagesTurnTheSignalOverAndSweepsIt) {
    using enum AAPhaserParam;
    // Two stages at 1 kHz cancel the dry signal where each turns the phase by 90 degrees: there
    // (e^-jw - a) / (1 - a e^-jw) is -j, so that cos w = 2a / (1 + a^2).
    const double f = 1000.0 / defaultRate, a = (1.0 - f) / (1.0 + f);
    const double notchHz =
        std::acos(2.0 * a / (1.0 + a * a)) * defaultRate / (2.0 * std::numbers::pi);
    InsertRig<AAPhaser> rig({{dry, 0.5f},
                             {wet, 0.5f},
                             {stages, 1.0f / 15.0f},
                             {lfo, 0.0f},
                             {feedback, 0.5f},
                             {lowerFrequency, 0.0625f}});
    EXPECT_LT(rig.gainAt(notchHz, 0.5), 0.01);
    EXPECT_NEAR(rig.gainAt(15000.0, 0.5), 1.0, 0.05);

    // At 1 Hz the notch comes back to the low edge once a second; the right side is its mirror.
    rig.set({{lfo, float(std::sqrt(0.2))}, {phase, 1.0f}});
    rig.effect.reset();
    const auto swept = rig.playBoth(sine(notchHz, 2.05, 0.5));
    for (const double seconds : {1.0, 2.0}) {
        EXPECT_LT(rms(slice(swept.left, seconds, seconds + 0.02)), 0.03) << seconds;
        EXPECT_GT(rms(slice(swept.right, seconds + 0.01, seconds + 0.03)), 0.2) << seconds;
    }
    EXPECT_GT(rms(slice(swept.left, 0.5, 0.52)), 0.2);
}

TEST(AAPhaser, ItsPreFilterIsAFourthOrderButterworthAtTheSquareOfItsSetting) {
    using enum AAPhaserParam;
    // Without dry sound or feedback the all-pass stages keep every level, so what is heard is the
    // pre-filter: 0.5 puts it at 5 kHz. Made by the bilinear transform, it has the analog
    // response at the warped frequency, 3 dB down at the cutoff and falling by 24 dB an octave.
    InsertRig<AAPhaser> rig(
        {{dry, 0.0f}, {wet, 1.0f}, {feedback, 0.5f}, {lfo, 0.0f}, {preFilter, 0.5f}});
    const auto butterworth = [](double hertz) {
        const auto warped = [](double f) { return std::tan(std::numbers::pi * f / defaultRate); };
        return 1.0 / std::sqrt(1.0 + std::pow(warped(hertz) / warped(5000.0), 8));
    };
    for (const double hertz : {1000.0, 5000.0, 8000.0, 12000.0})
        EXPECT_NEAR(rig.gainAt(hertz, 0.5), butterworth(hertz), 0.01) << hertz;

    // At its top the filter is out of the way.
    rig.set({{preFilter, 1.0f}});
    EXPECT_NEAR(rig.gainAt(15000.0, 0.5), 1.0, 0.01);
}

TEST(AnalogPhaser, StaysFiniteWithItsStagesAtTheEdgeOfTheBand) {
    using enum AnalogPhaserParam;
    InsertRig<AAAnalogFXWrapper<VFX_Phaser>> rig({{lfoRate, 0.0f},
                                                  {frequency, 1.0f},
                                                  {sweep, 1.0f},
                                                  {spread, 1.0f},
                                                  {blocks, 1.0f},
                                                  {feedback, 1.0f}});
    const auto output = rig.play(noise(1.0));
    EXPECT_TRUE(allFinite(output));
    EXPECT_LT(peak(output), 20.0);

    rig.set({{mix, 0.0f}});
    rig.effect.reset();
    const auto input = noise(0.1);
    EXPECT_EQ(rig.play(input), input);
}

TEST(AnalogPhaser, SweepsItsNotchesAtTheLfoRate) {
    using enum AnalogPhaserParam;
    // 0.05 x 10 = 0.5 Hz: what a steady tone sounds like repeats after 2 s, and not before.
    InsertRig<AAAnalogFXWrapper<VFX_Phaser>> rig({{lfoRate, 0.05f}, {mix, 0.5f}, {peakGain, 0.5f}});
    const auto output = rig.play(sine(2000.0, 5.0, 0.5));
    const auto levelAt = [&](double t) { return rms(slice(output, t, t + 0.02)); };
    double period = 0.0, half = 0.0;
    for (double t = 0.5; t < 2.5; t += 0.02) {
        period = std::max(period, std::abs(levelAt(t + 2.0) - levelAt(t)));
        half = std::max(half, std::abs(levelAt(t + 1.0) - levelAt(t)));
    }
    EXPECT_LT(period, 0.01);
    EXPECT_GT(half, 0.05);
}

TEST(Flanger, ReadsHalfItsSweepAndOffsetBackAndSweepsAtTenTimesTheRate) {
    using enum FlangerParam;
    InsertRig<AAAnalogFXWrapper<VFX_Flanger>> rig(
        {{mix, 1.0f}, {rate, 0.0f}, {tone, 1.0f}, {feedback, 0.0f}});
    EXPECT_EQ(rig.effect.getTailSamples(), 3132);
    // 441 and 4 samples of sweep and offset, read at half, one sample late.
    EXPECT_NEAR(onsetIndex(rig.play(impulse(0.05)), 0.1), 0.5 * (441 + 4) + 1, 1.0);

    rig.set({{rate, 0.1f}, {shape, 1.0f}});
    const auto times = echoTimes(rig, 3.0, 441, 0.1);
    const auto [shortest, longest] = std::ranges::minmax(times.first);
    EXPECT_NEAR(shortest, 0.5 * 4 + 1, 2.0);
    EXPECT_NEAR(longest, 0.5 * 445 + 1, 4.0);
    EXPECT_EQ(cyclesOf(times.first), 3);

    rig.set({{mix, 0.0f}});
    rig.effect.reset();
    const auto input = noise(0.1);
    EXPECT_LT(largestDifference(rig.play(input), input), 1e-6);
}

TEST(Ensemble, SweepsEachVoiceBetweenNothingAndTwiceItsCentre) {
    using enum Ensemble330Param;
    // 50 ms of depth, only the slow oscillator at 1 Hz: the later voice's echo moves between 25
    // and 50 ms, and back, twice a cycle.
    InsertRig<AAAnalogFXWrapper<VFX_Ensemble330>> rig(
        {{depth1, 1.0f}, {depth2, 1.0f}, {amountSlow, 1.0f}, {amountFast, 0.0f}, {lfoSlow, 0.2f}});
    const auto times = echoTimes(rig, 2.5, 2400, 0.1);
    const auto [shortest, longest] = std::ranges::minmax(times.last);
    EXPECT_NEAR(shortest, 1102, 80);
    EXPECT_NEAR(longest, 2205, 30);

    // Without depth the two voices give back the input at its level.
    rig.set({{depth1, 0.0f}, {depth2, 0.0f}});
    rig.effect.reset();
    EXPECT_NEAR(rig.gainAt(500.0, 0.5), 1.0, 0.01);

    rig.set({{mix, 0.0f}});
    rig.effect.reset();
    const auto input = noise(0.1);
    EXPECT_LT(largestDifference(rig.play(input), input), 1e-6);
}

TEST(Ensemble, TheArpNormalisesAmountsThatSumAboveOne) {
    using enum EnsembleArpParam;
    // With amounts that sum to 1.4, the sweep's extent is that of amounts summing to 1.
    const auto spanOf = [](float a1, float a2, float a3) {
        InsertRig<AAAnalogFXWrapper<VFX_EnsembleArp>> rig({{depth1, 1.0f},
                                                           {depth2, 1.0f},
                                                           {depth3, 1.0f},
                                                           {lfoSlow, 0.2f},
                                                           {lfoFast, 0.0f},
                                                           {amount1, a1},
                                                           {amount2, a2},
                                                           {amount3, a3},
                                                           {width, 0.0f}});
        const auto times = echoTimes(rig, 2.0, 2400, 0.02);
        return std::ranges::max(times.last);
    };
    EXPECT_NEAR(spanOf(0.8f, 0.6f, 0.6f), spanOf(0.5714f, 0.4286f, 0.4286f), 3);
    EXPECT_GT(spanOf(0.5f, 0.0f, 0.0f) + 200, spanOf(1.0f, 0.0f, 0.0f) / 2);
}

TEST(RolandChorus, PlaysOnlyTheDryPartWithAllVoicesOffAndSweepsEachVoice) {
    using enum RolandChorusParam;
    InsertRig<AAAnalogFXWrapper<VFX_RolandChorus>> rig(
        {{voiceOn1, 0.0f}, {voiceOn2, 0.0f}, {voiceOn3, 0.0f}, {voiceOn4, 0.0f}, {mix, 0.5f}});
    const auto input = noise(0.5);
    // The mix law gives the dry side 0.75 at the centre.
    const auto output = rig.play(input);
    EXPECT_NEAR(rms(slice(output, 0.3, 0.5)) / rms(slice(input, 0.3, 0.5)), 0.75, 1e-3);

    // One voice at 15 ms without a sweep: the echo sits there, a quarter of the level.
    rig.set({{voiceOn1, 1.0f}, {depth1, 0.0f}, {delay1, 0.3f}, {mix, 1.0f}, {feedback, 0.0f}});
    rig.effect.reset();
    const auto echo = rig.play(impulse(0.05));
    EXPECT_NEAR(peakIndex(echo) * msPerSample, 7.5, 0.1);
    EXPECT_NEAR(echoAt(echo, peakIndex(echo)), 0.25, 0.01);

    // At full depth the sweep moves it by a fifth either way, at a tenth of the rate in Hz.
    rig.set({{depth1, 1.0f}, {lfoRate, 0.1f}});
    const auto times = echoTimes(rig, 3.0, 882, 0.05);
    const auto [shortest, longest] = std::ranges::minmax(times.first);
    EXPECT_NEAR(shortest, 0.8 * 330.75, 4.0);
    EXPECT_NEAR(longest, 1.2 * 330.75, 4.0);
    EXPECT_EQ(cyclesOf(times.first), 3);
}

TEST(Rotary, SpinsItsHornAtTheSetSpeedAndParksItWhenStopped) {
    using enum RotaryParam;
    InsertRig<AAAnalogFXWrapper<VFX_Rotary>> rig({{speed, 0.6f}, {inertia, 0.0f}});
    rig.play(silence(0.2));
    // 0.6 x 1.75 x 1669.12 table steps a second, in sixteenths of a turn.
    const double turnsPerSecond = 0.6 * 1.75 * 1669.12 / 16.0 / 16.0;
    int turns = 0;
    float last = rig.effect.core.getHornPosition();
    for (int block = 0; block < 1000; ++block) {
        rig.play(silence(0.001));
        const float now = rig.effect.core.getHornPosition();
        turns += now < last;
        last = now;
    }
    EXPECT_NEAR(turns, turnsPerSecond * 1000 * 44 / defaultRate, 1.0);

    // Parking covers the share of the way that the block's duration is of a second, towards
    // 2.2 sixteenths of a turn, or 16.1 from above 2.3; then the rotors stand still.
    rig.set({{speed, 0.0f}});
    rig.play(silence(12.0));
    const float parked = rig.effect.core.getHornPosition();
    EXPECT_TRUE(std::abs(parked - 2.2f) < 0.01f || parked < 0.11f) << parked;
    EXPECT_NEAR(rig.effect.core.getDrumPosition(), 0.33, 0.01);
    rig.play(silence(3.0));
    EXPECT_NEAR(rig.effect.core.getHornPosition(), parked, 0.01);

    // Without wet sound only the drum's smallest modulation, 0.05 of its band, is left.
    rig.set({{mix, 0.0f}});
    rig.effect.reset();
    const auto input = noise(0.2);
    EXPECT_LT(largestDifference(slice(rig.play(input), 0.1, 0.2), slice(input, 0.1, 0.2)), 0.05);
    EXPECT_TRUE(allFinite(
        InsertRig<AAAnalogFXWrapper<VFX_Rotary>>({{drive, 1.0f}}).play(noise(0.2, 10.0))));
}

TEST(Wahwah, SteersItsCutoffByLevelPedalOrSweep) {
    using enum WahwahParam;
    InsertRig<AAAnalogFXWrapper<VFX_Wahwah>> rig({{mode, 0.5f}, {position, 0.5f}});
    rig.play(noise(0.5));
    // The pedal's square moves the cutoff from 1260 Hz up by 14300 Hz.
    EXPECT_NEAR(rig.effect.core.getCutoffLeft() * defaultRate, 1260.0 + 0.25 * 14300.0, 20.0);

    InsertRig<AAAnalogFXWrapper<VFX_Wahwah>> follower({{mode, 0.0f}, {depth, 1.0f}});
    follower.play(noise(0.3, 0.001));
    const float quiet = follower.effect.core.getCutoffLeft();
    follower.play(noise(0.3, 0.5));
    EXPECT_GT(follower.effect.core.getCutoffLeft(), quiet + 1000.0f / defaultRate);

    // The sweep: r = e^(6 v - 3) = 1 at the middle turns it 201 radians a second per tick of 22
    // samples; its cosine, held to half its swing, times the depth 1.5 reaches 0.75 of the range.
    InsertRig<AAAnalogFXWrapper<VFX_Wahwah>> sweep({{mode, 1.0f}, {lfoRate, 0.5f}, {depth, 1.0f}});
    std::vector<int> cutoffs;
    for (int block = 0; block < 3000; ++block) {
        sweep.play(silence(0.001));
        cutoffs.push_back(int(sweep.effect.core.getCutoffLeft() * defaultRate));
    }
    EXPECT_NEAR(cyclesOf(cutoffs), 3.0 * 201.06194 / twoPi / 22.0, 1.0);
    EXPECT_NEAR(std::ranges::max(cutoffs), 1260.0 + 14300.0 * 0.75, 150.0);

    rig.set({{mix, 0.0f}});
    const auto input = noise(0.2);
    EXPECT_LT(largestDifference(slice(rig.play(input), 0.1, 0.2), slice(input, 0.1, 0.2)), 1e-5);
}

} // namespace
} // namespace Kivo::test
