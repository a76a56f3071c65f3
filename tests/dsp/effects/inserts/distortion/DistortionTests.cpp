/*
 * Checks the distorting effects by the harmonics they add, the levels they saturate at and the
 * filters around them. Quiet tones measure an effect while it is still linear, and loud ones show
 * its curve: even symmetry of the two half-waves leaves odd harmonics only, while lopsided
 * clipping brings in even ones. InsertRig keeps its effect between calls, so set() changes a
 * running effect, and measurements skip the start to let it settle. The overdrive is also checked
 * against the entries of its lookup curves.
 */
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Overdrive.h"
#include "dsp/effects/inserts/distortion/OverdriveCurves.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <numeric>
#include <set>

namespace Kivo::test {
namespace {

using namespace fx;

// The double start value makes the sum run in double precision. The signal must not be empty, as 0
// / 0 gives NaN.
double mean(Samples signal) {
    return std::accumulate(signal.begin(), signal.end(), 0.0) / double(signal.size());
}

TEST(Distortion, IsABandPassAtItsToneUntilDriveAddsOddHarmonics) {
    using enum DistortionParam;
    InsertRig<Distortion> clean({{tone, 0.5f}, {drive, 0.0f}});
    // One decade below the centre the gain is a tenth of its peak.
    EXPECT_NEAR(clean.gainAt(700.0, 0.1), 2.04, 0.02);
    EXPECT_NEAR(clean.gainAt(70.0, 0.1), 0.204, 0.005);
    EXPECT_LT(clean.harmonic(3, 700.0, 0.1), 1e-4);

    InsertRig<Distortion> driven({{drive, 1.0f}});
    // The third harmonic of a plain square wave is one third of the fundamental; this asks for
    // more than half.
    EXPECT_GT(driven.harmonic(3, 700.0, 0.2), 0.5 * driven.harmonic(1, 700.0, 0.2));
    EXPECT_LT(driven.harmonic(2, 700.0, 0.2), 1e-4);
    // The ceiling works out at about 0.225.
    EXPECT_NEAR(peak(driven.play(noise(0.1))), 0.5 * (0.4 + 2.0 / 40.1), 1e-3);
}

TEST(Distortion, MixSetsDryAndWetAtEqualPower) {
    InsertRig<Distortion> rig({{DistortionParam::mix, 0.5f}});
    // 0.7071 squared is one half, so dry and wet powers add up to 1.
    EXPECT_NEAR(rig.effect.getParameter(DistortionParam::wet), 0.7071, 1e-4);
    rig.set({{DistortionParam::mix, 0.0f}});
    const auto input = noise(0.1);
    // The first half is left out because the gains need time to reach their new values.
    EXPECT_LT(largestDifference(slice(rig.play(input), 0.05, 0.1), slice(input, 0.05, 0.1)), 1e-4);
}

TEST(Fuzzer, DrivesABandAndFuzzMakesTheClippingLopsided) {
    using enum FuzzerParam;
    // With its default settings the effect is silent, so the rig below has to raise wet.
    EXPECT_EQ(peak(InsertRig<Fuzzer>().play(noise(0.01))), 0.0);

    // Two poles at 130.5 Hz and two at 2091 Hz.
    InsertRig<Fuzzer> rig({{wet, 1.0f}, {distortion, 0.0f}, {fuzz, 0.0f}});
    // A single pole is down to 0.7071 at its corner, and two together to 0.5. The input of 0.001
    // is small enough not to clip.
    EXPECT_NEAR(rig.gainAt(130.5, 0.001), 0.5, 0.02);
    EXPECT_NEAR(rig.gainAt(2091.0, 0.001), 0.5, 0.02);

    const double undriven = rig.gainAt(500.0, 1e-5);
    rig.set({{distortion, 1.0f}});
    // Full distortion multiplies the gain by 101. The input of 1e-5 is lowered so that even then
    // the curve stays in its straight part.
    EXPECT_NEAR(rig.gainAt(500.0, 1e-5) / undriven, 101.0, 0.2);
    EXPECT_GT(rig.harmonic(3, 500.0, 0.5), 0.3);
    EXPECT_LT(rig.harmonic(2, 500.0, 0.5), 1e-3);

    rig.set({{fuzz, 1.0f}});
    EXPECT_GT(rig.harmonic(2, 500.0, 0.5), 0.2);
    // Lopsided clipping shifts the average, and the output must not carry that offset.
    EXPECT_NEAR(mean(slice(rig.play(sine(500.0, 0.4, 0.5)), 0.2, 0.4)), 0.0, 1e-3);
}

TEST(Tube, AddsEvenHarmonicsWithDriveAndLeavesNoOffset) {
    using enum TubeParam;
    const auto secondHarmonic = [](float amount) {
        InsertRig<Tube> rig({{wet, 1.0f}, {lowCut, 0.0f}, {highCut, 1.0f}, {drive, amount}});
        return rig.harmonic(2, 500.0, 0.5) / rig.harmonic(1, 500.0, 0.5);
    };
    EXPECT_GT(secondHarmonic(0.0f), 0.1);
    EXPECT_GT(secondHarmonic(1.0f), 1.3 * secondHarmonic(0.0f));

    InsertRig<Tube> rig({{wet, 1.0f}});
    // A constant input is nothing but offset, so it has to die away.
    EXPECT_LT(peak(slice(rig.play(constant(0.5f, 0.4)), 0.3, 0.4)), 1e-4);
    const double inBand = rig.gainAt(500.0, 0.01);
    EXPECT_LT(rig.gainAt(30.0, 0.01), 0.3 * inBand);
    EXPECT_LT(rig.gainAt(10000.0, 0.01), 0.2 * inBand);

    // A dry control of 0.5 gives a gain of 0.25, not 0.5.
    EXPECT_NEAR(InsertRig<Tube>({{dry, 0.5f}}).gainAt(500.0, 0.5), 0.25, 1e-4);
}

TEST(Degrader, HoldsQuantisesClipsAndFilters) {
    using enum DegraderParam;
    const auto input = sine(100.0, 0.02, 0.99);
    InsertRig<Degrader> rig({{rate, 1.0f}, {bits, 1.0f}, {distortion, 0.0f}});
    EXPECT_LT(largestDifference(rig.play(input), input), 1e-6);

    rig.set({{rate, 0.25f}});
    const auto held = rig.play(input);
    // A rate of 0.25 takes every fourth sample: i = 3 reads input 3, i = 4 to 6 still read 3, and
    // i = 7 reads 7. Below 3 the index would fall under zero.
    for (size_t i = 3; i < 80; ++i)
        EXPECT_NEAR(held[i], input[i - (i + 1) % 4], 1e-6) << i;

    rig.set({{rate, 1.0f}, {bits, 30.5f / 241.0f}});
    const auto threeBits = rig.play(input);
    // Steps of 0.25, cut towards zero: the peak of 0.99 lands on 0.75, where rounding would have
    // given 1.0.
    EXPECT_EQ(std::set(threeBits.begin(), threeBits.end()),
              (std::set{-0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f}));

    rig.set({{bits, 0.04f}});
    EXPECT_EQ(peak(rig.play(input)), 0.0);

    rig.set({{bits, 1.0f}, {distortion, 1.0f}});
    // A sine driven this hard is nearly a square wave, whose RMS equals its level of 0.125. The
    // next check uses 0.001, because 0.001 * 64 = 0.064 stays below that level.
    EXPECT_NEAR(rms(rig.play(input)), 0.125, 1e-3);
    EXPECT_NEAR(rig.gainAt(100.0, 0.001), 64.0, 0.1);

    // A coefficient of 0.1 is a corner of 740 Hz, twice over.
    rig.set({{distortion, 0.0f}, {highCut, 0.1f}});
    // -ln(1 - 0.1) * 44100 / (2 pi) is about 740 Hz; two stages at 0.7071 each give 0.5.
    EXPECT_NEAR(rig.gainAt(740.0, 0.5), 0.5, 0.01);
    rig.set({{highCut, 0.0f}});
    EXPECT_EQ(peak(slice(rig.play(constant(0.5f, 0.1)), 0.05, 0.1)), 0.0);
}

TEST(Razor, SplicesTheChannelsByItsPattern) {
    using enum RazorParam;
    // With a full left channel and a silent right one, only the left channel's bits remain.
    const int leftBits[] = {0x70F0, 0x638E, 0x4CCC, 0x2AAA, 0x2AAA};
    for (int number = 0; number < 5; ++number) {
        InsertRig<Razor> rig({{pattern, fromMidi(number)}});
        const auto output = rig.play({constant(-2.0f, 0.01), silence(0.01)});
        EXPECT_NEAR(output.left.back(), -leftBits[number] / 32767.0, 1e-6) << number;
    }
}

TEST(Razor, SpreadsAsAnInvertedEchoAndItsOscillatorRoughensTheSound) {
    using enum RazorParam;
    InsertRig<Razor> rig({{haas, 1.0f}});
    const auto output = rig.playBoth(impulse(0.1, 0.5f));
    EXPECT_EQ(peakIndex(output.left), 0);
    // 2205 samples are 50 ms at 44.1 kHz.
    EXPECT_EQ(peakIndex(output.right), 2205);
    EXPECT_NEAR(output.right[2205], -output.left[0], 1e-3);

    rig.set({{damping, 0.0f}});
    // With damping at 0 the corner sits at 500 Hz, where one pole leaves the root of one half.
    EXPECT_NEAR(rig.gainAt(500.0, 0.5), std::sqrt(0.5), 0.01);

    // The rig is captured by reference, so the same measurement sees the settings in force at each
    // call. Harmonics of 500 Hz are ignored, since only other frequencies reveal the oscillator.
    const auto roughness = [&] {
        const auto tone = rig.play(sine(500.0, 0.5, 0.5));
        return Spectrum(slice(tone, 0.1, 0.5)).strongestInharmonic(500.0, 5000.0).amplitude;
    };
    EXPECT_LT(roughness(), 1e-4);
    rig.set({{selfOscillation, 1.0f}});
    EXPECT_GT(roughness(), 3e-3);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

using fx::OverdriveParam;
using fx::QuenDistWrapper;

/// A mode as the slot stores it: its number over 127.
constexpr float modeOf(int number) {
    return float(number) / 127.0f;
}

TEST(Overdrive, ClipsEvenlyOnlyWhenSymmetricAndEachCurveAddsHarmonics) {
    using enum OverdriveParam;
    InsertRig<QuenDistWrapper> clipper({{dry, 0.0f},
                                        {wet, 1.0f},
                                        {mode, modeOf(0)},
                                        {drive, 1.0f},
                                        {colour, 0.5f},
                                        {symmetry, 0.5f}});
    const double fundamental = clipper.harmonic(1, 441.0, 0.5);
    EXPECT_GT(clipper.harmonic(3, 441.0, 0.5), 0.1 * fundamental);
    EXPECT_LT(clipper.harmonic(2, 441.0, 0.5), 1e-3 * fundamental);
    // Clipped at 0.3 and scaled by twice the level.
    EXPECT_NEAR(peak(slice(clipper.play(sine(441.0, 0.3, 0.5)), 0.1, 0.3)), 0.3, 0.03);

    clipper.set({{symmetry, 0.9f}});
    EXPECT_GT(clipper.harmonic(2, 441.0, 0.5), 0.02 * fundamental);

    for (const int number : {1, 2, 3, 4}) {
        InsertRig<QuenDistWrapper> rig(
            {{dry, 0.0f}, {wet, 1.0f}, {mode, modeOf(number)}, {drive, 0.8f}, {colour, 0.3f}});
        const auto output = rig.play(sine(441.0, 0.3, 0.5));
        EXPECT_TRUE(allFinite(output)) << number;
        const Spectrum spectrum(slice(output, 0.1, 0.3));
        // The lower band holds the 441 Hz fundamental. The upper one starts above the second
        // harmonic at 882 Hz, so it holds the third and higher ones.
        EXPECT_GT(spectrum.energy(1000.0, 8000.0), 1e-3 * spectrum.energy(400.0, 480.0)) << number;
    }
}

TEST(Overdrive, DrivenHardEachModeSettlesOnTheEndsOfItsCurves) {
    using enum OverdriveParam;
    // At full drive and colour a 100 Hz sine of 0.5 saturates both sides; the output is then a
    // square wave whose two levels are the curves' ends (or the clip level) times the output gain.
    struct Case {
        int mode;
        float high, low; ///< the plateaus before the output gain
        float outputGain;
    };
    constexpr float levelGain = 0.5f * 0.5f; // the level at its default of 0.5, halved
    // The steps to expect are 0.6 for mode 0, 1.7195 * 0.25 = 0.43 for mode 1 and 0.9475 * 0.25 =
    // 0.237 for mode 2.
    constexpr Case cases[] = {
        {.mode = 0, .high = 0.3f, .low = -0.3f, .outputGain = 2.0f * 0.5f},
        // The folded curve's end above, the gentle curve's end below.
        {.mode = 1, .high = 0.7195f, .low = -1.0f, .outputGain = levelGain},
        // The ringing sine's last entry above, the soft curve's end below.
        {.mode = 2, .high = -0.0521f, .low = -0.9996f, .outputGain = levelGain},
    };
    for (const auto& c : cases) {
        InsertRig<QuenDistWrapper> rig({{dry, 0.0f},
                                        {wet, 1.0f},
                                        {mode, modeOf(c.mode)},
                                        {drive, 1.0f},
                                        {colour, 1.0f},
                                        {symmetry, 0.5f}});
        const auto output = rig.play(sine(100.0, 1.2, 0.5));
        // The middle of each half-cycle, where the input is at its peaks.
        double high = 0.0, low = 0.0;
        constexpr int cycles = 10;
        for (int k = 0; k < cycles; ++k) {
            // Reading starts one second in, after the offset has settled. A quarter of a cycle is
            // the sine's top and three quarters its bottom; averaging ten cycles evens out ripple.
            high += valueAt(output, 1.0 + (k + 0.25) / 100.0) / cycles;
            low += valueAt(output, 1.0 + (k + 0.75) / 100.0) / cycles;
        }
        // The offset is taken away after the shaping; the step between the levels remains.
        EXPECT_NEAR(high - low, (c.high - c.low) * c.outputGain, 0.01) << c.mode;
    }

    // The filtered modes shape with the steep curve, which reaches -1 and 1.
    InsertRig<QuenDistWrapper> filtered(
        {{dry, 0.0f}, {wet, 1.0f}, {mode, modeOf(3)}, {drive, 1.0f}, {colour, 1.0f}});
    const auto output = filtered.play(sine(100.0, 1.2, 0.5));
    // The range form of minmax returns copies, so the temporary slice may go.
    const auto [lowest, highest] = std::ranges::minmax(slice(output, 1.0, 1.2));
    EXPECT_NEAR(highest - lowest, 2.0 * levelGain, 0.02);
}

TEST(OverdriveCurves, PassThroughTheirEntriesAndKeepTheirShapes) {
    const auto& curves = OverdriveCurves::get();
    // The middle, both ends, and the points a quarter and a half of the way out from the middle.
    constexpr std::array<int, 7> at{0, 512, 768, 1024, 1280, 1536, 2047};
    struct Case {
        const char* name;
        const OverdriveCurves::Curve& curve;
        std::array<float, 7> entries;
        bool monotone;
    };
    const Case cases[] = {
        {"soft",
         curves.soft,
         {-0.9996f, -0.9415f, -0.7259f, 0.0f, 0.7259f, 0.9415f, 0.9996f},
         true},
        {"steep", curves.steep, {-1.0f, -0.9838f, -0.7305f, 0.0f, 0.7334f, 0.9840f, 1.0f}, true},
        {"gentle", curves.gentle, {-1.0f, -0.8320f, -0.5431f, 0.0f, 0.5431f, 0.8320f, 1.0f}, true},
        {"folded",
         curves.folded,
         {-0.7283f, -0.5503f, -0.9813f, 0.0f, 0.9813f, 0.5503f, 0.7195f},
         false},
    };
    for (const auto& c : cases) {
        for (size_t k = 0; k < at.size(); ++k)
            EXPECT_NEAR(c.curve[size_t(at[k])], c.entries[k], 1e-6) << c.name << " " << at[k];
        if (c.monotone)
            EXPECT_TRUE(std::ranges::is_sorted(c.curve)) << c.name;
        // Between its entries a curve goes no further than they do.
        for (size_t k = 0; k + 1 < at.size(); ++k) {
            // std::minmax returns references here. They stay valid because the entries belong to
            // the case, not to a temporary.
            const auto [low, high] = std::minmax(c.entries[k], c.entries[k + 1]);
            const auto span = std::span(c.curve).subspan(size_t(at[k]), size_t(at[k + 1] - at[k]));
            const auto [lowest, highest] = std::ranges::minmax(span);
            EXPECT_GE(lowest, low - 1e-6f) << c.name << " " << at[k];
            EXPECT_LE(highest, high + 1e-6f) << c.name << " " << at[k];
        }
    }
    // The fold: the folded curve turns back at a quarter of the way from the middle to each end.
    EXPECT_EQ(std::ranges::max_element(curves.folded) - curves.folded.begin(), 1280);
    EXPECT_EQ(std::ranges::min_element(curves.folded) - curves.folded.begin(), 768);

    // The ringing curve is 17 full cycles over 2048 entries: entry 512 is sin(8.5 pi) = 1, and the
    // last entry stops just short of zero at -0.0521.
    for (const int j : {0, 512, 768, 1024, 1280, 1536, 2047})
        EXPECT_NEAR(curves.ringing[size_t(j)], std::sin(2.0 * std::numbers::pi * 17.0 * j / 2048.0),
                    1e-6)
            << j;

    // Inputs beyond -0.5..0.5, and NaN, read the ends.
    EXPECT_EQ(OverdriveCurves::lookUp(curves.steep, -3.0f), -1.0f);
    EXPECT_NEAR(OverdriveCurves::lookUp(curves.steep, 3.0f), 1.0f, 1e-4);
    EXPECT_EQ(OverdriveCurves::lookUp(curves.steep, std::nanf("")), -1.0f);
    // A curve of 2048 entries spans 2047 steps, so silence reads half-way between the middle two.
    EXPECT_FLOAT_EQ(OverdriveCurves::lookUp(curves.steep, 0.0f),
                    0.5f * (curves.steep[1023] + curves.steep[1024]));
}

TEST(Overdrive, TakesBlocksLongerThanItsOversamplerAndKeepsTheMix) {
    using enum OverdriveParam;
    // A fresh effect for each block size, so that any difference comes from the splitting alone.
    // The last block is shortened to what remains.
    const auto render = [](int blockSize) {
        QuenDistWrapper effect;
        effect.setParameter(mode, modeOf(3));
        effect.setParameter(drive, 0.9f);
        StereoSignal signal{noise(0.2, 0.5, 1), noise(0.2, 0.5, 2)};
        const StereoBlock all(signal.left, signal.right);
        for (int start = 0; start < all.size(); start += blockSize)
            effect.process(all.slice(start, std::min(blockSize, all.size() - start)));
        return signal;
    };
    const auto whole = render(64);
    EXPECT_TRUE(allFinite(whole.left) && allFinite(whole.right));
    // The samples must match exactly, so nothing may depend on where a block ends. The left
    // channel is compared for blocks of 45 and the right for blocks of 7.
    EXPECT_EQ(whole.left, render(45).left);
    EXPECT_EQ(whole.right, render(7).right);

    QuenDistWrapper effect;
    effect.setParameter(mix, 0.5f);
    EXPECT_NEAR(effect.getParameter(dry), 0.7071, 1e-4);
    EXPECT_NEAR(effect.getParameter(wet), 0.7071, 1e-4);
    effect.setParameter(mix, 0.0f);
    EXPECT_EQ(effect.getParameter(mix), 0.0f);
    EXPECT_EQ(effect.getParameter(dry), 1.0f);
    EXPECT_EQ(effect.getParameter(wet), 0.0f);
    effect.setParameter(mode, 1.0f);
    // 31.75 is 127 / 4: for the mode, reading does not return the number that was set.
    EXPECT_EQ(effect.getParameter(mode), 31.75f);
}

} // namespace
} // namespace Kivo::test
