/*
 * Tests the processors behind the vinyl effect one by one and then the effect as a whole. The
 * processors are driven through a common base class with a mono signal on both channels, and their
 * clipping levels, step sizes and band sums are compared with worked values. For the whole effect
 * the rig zeroes each parameter, so a test hears just the stage it turns up. Surface sounds come
 * from loops that the tests build themselves, with a pitch that tells which slot is playing.
 */
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/units/vinyl/MultibandDistortion.h"
#include "dsp/effects/units/vinyl/Vinylizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

using fx::Vinylizer;
using Param = Vinylizer::Param;
using libFX::libFXBitcrusher;
using libFX::libFXDistortion;
using libFX::libFXMBDistortion;

Signal playThrough(libFX::CFXBase& effect, Signal mono) {
    StereoSignal signal{mono, mono};
    forEachSubBlock(signal, [&](StereoBlock block, int) { effect.process(block); });
    return signal.left;
}

/// A loop that plays `wave` once cubed, as the stored recordings are.
std::vector<int8_t> storedLoop(const Signal& wave) {
    std::vector<int8_t> loop;
    for (const float x : wave)
        loop.push_back(int8_t(std::lround(127.0 * std::cbrt(double(x)))));
    return loop;
}

TEST(VinylLibrary, TheBitCrusherHoldsAndQuantises) {
    libFXBitcrusher crusher;
    crusher.setParameter(libFXBitcrusher::rateHz, 44100.0f);
    const auto input = sine(300, 0.1, 0.9);
    EXPECT_EQ(playThrough(crusher, input), input);

    crusher.setParameter(libFXBitcrusher::bits, 0.0f); // two levels: -0.5, 0 and 0.5
    // With values this coarse the sine can land just on 0 or half of full scale either way, so
    // exact comparison is possible.
    for (const float x : playThrough(crusher, input))
        EXPECT_TRUE(x == 0.0f || std::abs(x) == 0.5f) << x;

    crusher.setParameter(libFXBitcrusher::bits, 1.0f);
    crusher.setParameter(libFXBitcrusher::rateHz, 4410.0f); // new values at 1.7 % of the rate
    const auto held = playThrough(crusher, input);
    int changes = 0;
    // Counts how often the held value changes. 4410 samples at a share of 0.01727942 make about 76
    // new values, and full resolution keeps neighbouring ones apart.
    for (size_t i = 1; i < held.size(); ++i)
        changes += std::abs(held[i] - held[i - 1]) > 1e-6f;
    EXPECT_NEAR(changes, 0.01727942 * double(held.size()), 2);
}

TEST(VinylLibrary, DistortionKernelsClipAtTheirThresholds) {
    const auto clipped = [](float kernel, float asymmetry) {
        libFXDistortion distortion;
        for (const auto [index, value] : {std::pair{libFXDistortion::drive, 1.0f},
                                          {libFXDistortion::outputDecibels, 0.0f},
                                          {libFXDistortion::mix, 1.0f},
                                          {libFXDistortion::kernel, kernel},
                                          {libFXDistortion::asymmetry, asymmetry},
                                          {libFXDistortion::outputCutHz, 22050.0f}})
            distortion.setParameter(index, value);
        const auto out = playThrough(distortion, sine(200, 0.2));
        // The first tenth of a second is dropped so that the extremes come from the settled sine.
        const auto part = slice(out, 0.1, 0.2);
        return std::pair{*std::ranges::max_element(part), *std::ranges::min_element(part)};
    };
    // The hard clip (1.98 rounds to 2) at 0.0630957 either way, raised by 3.981072.
    const auto [top, bottom] = clipped(1.98f, 0.0f);
    // 0.0630957 is -24 dB and 3.981072 is +12 dB, so the flat tops lie at about 0.251.
    EXPECT_NEAR(top, 0.0630957 * 3.981072, 0.002);
    EXPECT_NEAR(bottom, -0.0630957 * 3.981072, 0.002);
    const auto [leanTop, leanBottom] = clipped(2.0f, 0.5f);
    // The asymmetry makes the upper half more than twice as tall as the lower one; leanBottom is
    // negative, hence the minus sign.
    EXPECT_GT(leanTop, -2 * leanBottom);

    for (const float kernel : {0.0f, 1.0f}) {
        const auto [high, low] = clipped(kernel, 0.0f);
        EXPECT_LT(high, 1.01f);
        EXPECT_GT(low, -1.01f);
    }
}

TEST(VinylLibrary, TheSoftClipCurveTakesAnyNumber) {
    EXPECT_NEAR(libFX::softClipCurve(1.0f), 0.28f, 1e-6);
    EXPECT_NEAR(libFX::softClipCurve(-1.0f), -0.28f, 1e-6);
    // The curve is flat beyond its limits, so infinities end at 0.28 like any large number. NaN
    // compares false with everything and needs a result of its own, here 0.
    const struct {
        float x, expected;
    } wild[] = {
        {1e30f, 0.28f}, {INFINITY, 0.28f}, {-1e30f, -0.28f}, {-INFINITY, -0.28f}, {NAN, 0.0f}};
    for (const auto& [x, expected] : wild)
        EXPECT_NEAR(libFX::softClipCurve(x), expected, 1e-6) << x;
}

TEST(VinylLibrary, TheMultibandIsAnAllPassUntilItsBandsAreShaped) {
    const auto rmsOut = [](std::initializer_list<std::pair<int, float>> settings) {
        libFXMBDistortion bands;
        bands.setParameter(libFXMBDistortion::lowCrossoverHz, 500.0f);
        bands.setParameter(libFXMBDistortion::highCrossoverHz, 4000.0f);
        bands.setParameter(libFXMBDistortion::mix, 1.0f);
        // Every band starts with no gain change and no drive. The settings of the case come
        // afterwards, and the reset then clears the state before the sine is played.
        for (int b = 0; b < 3; ++b) {
            bands.setParameter(libFXMBDistortion::gainDecibelsFirst + b, 0.0f);
            bands.setParameter(libFXMBDistortion::driveFirst + b, 0.0f);
        }
        for (const auto& [index, value] : settings)
            bands.setParameter(index, value);
        bands.reset();
        return rms(slice(playThrough(bands, sine(2000, 0.3, 0.5)), 0.1, 0.3));
    };
    // The effective value of a sine with an amplitude of 0.5, about 0.354.
    const double full = 0.5 / std::sqrt(2.0);
    constexpr int solo = libFXMBDistortion::soloFirst, mute = libFXMBDistortion::muteFirst;
    EXPECT_LT(rmsOut({}), 1e-6); // no band is on before a solo or mute
    // Writing 0 to a mute is what switches its band on here, so this case plays all three bands.
    EXPECT_NEAR(rmsOut({{mute, 0}, {mute + 1, 0}, {mute + 2, 0}}), full, 0.01);
    EXPECT_LT(rmsOut({{solo, 1}}), 0.1 * full); // 2 kHz lies in the middle band
    // The tone lies an octave below the upper crossover, so a little of it is in the high band.
    // The tolerance is therefore wider than in the next case, where all bands add up again.
    EXPECT_NEAR(rmsOut({{solo, 1}, {solo + 1, 1}}), full, 0.05);
    EXPECT_NEAR(rmsOut({{solo, 1}, {solo + 1, 1}, {solo + 2, 1}}), full, 0.01);
}

TEST(VinylLibrary, AVibratoWithoutDepthIsOneSampleLate) {
    // The delay lines belong to the caller and must be lineLength samples long on both sides.
    std::vector<float> left(DSP::FX::CVibrato::lineLength), right(left.size());
    DSP::FX::CVibrato vibrato;
    vibrato.setLines(left, right);
    vibrato.setDepths(0, 0);
    // The first call returns what the empty lines hold; the second returns the input of the first.
    EXPECT_EQ(vibrato.processSample({0.5f, -0.5f}).left, 0.0f);
    EXPECT_EQ(vibrato.processSample({0.25f, 0.0f}).right, -0.5f);
}

// -------------------------------------------------------------------------------------------------

/// Only the stage under test moves: everything starts at 0, and the output is all wet.
struct VinylRig : InsertRig<Vinylizer> {
    VinylRig() {
        // Zeroing by index reaches each parameter below count without naming it. The reset follows
        // the last change so that the test starts from these values.
        for (int i = 0; i < int(Param::count); ++i)
            effect.setParameter(i, 0.0f);
        effect.setParameter(Param::mix, 1.0f);
        effect.reset();
    }

    void loop(int slot, const Signal& wave) {
        // The vector keeps the loop data for the life of the rig. When it grows, the inner vectors
        // are moved and their buffers stay in place, so earlier loops keep their addresses.
        loops.push_back(storedLoop(wave));
        effect.setNoiseSample(slot, loops.back(), loops.back());
    }

    std::vector<std::vector<int8_t>> loops;
};

TEST(Vinylizer, WithoutAnySettingTheSoundOnlyChangesPhase) {
    for (const float mix : {0.0f, 1.0f}) {
        VinylRig rig;
        rig.set({{Param::mix, mix}});
        // Just the gain is compared, at four frequencies, because the wet path may shift the phase
        // even when no stage is turned up.
        for (const double hertz : {100.0, 1000.0, 5500.0, 8000.0})
            EXPECT_NEAR(rig.gainAt(hertz, 0.5), 1.0, 0.01) << hertz << " at mix " << mix;
    }
}

TEST(Vinylizer, PhonoAgeAndToneColourTheSound) {
    VinylRig phono;
    phono.set({{Param::phono, 1}});
    const double tilt = phono.gainAt(8000, 0.5) / phono.gainAt(100, 0.5); // -9 dB low, +6 dB high
    // From -9 dB to +6 dB is 15 dB, a factor of 5.62, so 5.7 is the most that the full curve could
    // give.
    EXPECT_GT(tilt, 2.0);
    EXPECT_LT(tilt, 5.7);

    VinylRig aged;
    aged.set({{Param::age, 1}});
    EXPECT_LT(aged.gainAt(8000, 0.5), 0.2); // the top edge falls to 2.6 kHz
    EXPECT_LT(aged.gainAt(60, 0.5), 0.3);   // and the bottom one rises to 330 Hz
    EXPECT_GT(aged.gainAt(1000, 0.5), 0.5);

    aged.effect.setSampleRate(48000.0f); // the age band survives a change of rate
    EXPECT_LT(aged.gainAt(8000, 0.5), 0.2);
}

TEST(Vinylizer, TheTurntableWavers) {
    VinylRig rig;
    rig.set({{Param::engine, 1}, {Param::engineSpeed, 1}}); // 78 rpm
    auto clicks = silence(4.0);
    for (const double at : {1.0, 3.0})
        clicks[size_t(at * defaultRate)] = 1.0f;
    const auto out = rig.play(clicks);
    // The click's place in the slice is the delay in samples. A delay that differs between 1 s and
    // 3 s is what is heard as a wavering pitch.
    const auto lateness = [&](double at) { return peakIndex(slice(out, at, at + 0.5)); };
    EXPECT_GT(lateness(1.0), 100);
    EXPECT_GT(std::abs(lateness(3.0) - lateness(1.0)), 100);
}

TEST(Vinylizer, SurfaceSoundsComeFromTheirSlotsAndTheAutoGateFadesThem) {
    VinylRig rig;
    // Slot n plays 100 * (n + 1) Hz, so 600 Hz means slot 5. The checks below find hum from slot
    // 0, rumble from 3, crackle at 5 and 6, and scratch up to 11.
    for (int slot = 0; slot < 12; ++slot) // each slot's loop at its own pitch
        rig.loop(slot, sine(100.0 * (slot + 1), 0.1, 0.9));
    const auto strongestFor = [&](Param level, Param type, float typeValue) {
        // The order matters: all four levels are first set to 0, and the one under test is raised
        // by the last entry.
        rig.set({{Param::hum, 0},
                 {Param::rumble, 0},
                 {Param::crackle, 0},
                 {Param::scratch, 0},
                 {type, typeValue},
                 {level, 1}});
        return Spectrum(slice(rig.play(silence(0.4)), 0.2, 0.4)).strongest().hertz;
    };
    EXPECT_NEAR(strongestFor(Param::hum, Param::humType, 0), 100, 5);
    EXPECT_NEAR(strongestFor(Param::hum, Param::humType, 1), 200, 5);
    EXPECT_NEAR(strongestFor(Param::rumble, Param::rumbleType, 0), 400, 5);
    EXPECT_NEAR(strongestFor(Param::crackle, Param::crackleType, 0.5f), 600, 5);
    EXPECT_NEAR(strongestFor(Param::crackle, Param::crackleType, 0.99f), 700, 5);
    EXPECT_NEAR(strongestFor(Param::scratch, Param::scratchType, 1), 1200, 5);

    // The scratch level is still at 1 from the last call and has to go, or it would sound along
    // with the hum.
    rig.set({{Param::scratch, 0}, {Param::autoGate, 1}, {Param::hum, 1}, {Param::humType, 0}});
    const auto quiet = rig.play(silence(2.0));
    EXPECT_GT(rms(slice(quiet, 1.3, 1.4)), 0.1); // 1.5 s after an edit
    EXPECT_LT(peak(slice(quiet, 1.6, 2.0)), 1e-6);
    auto loud = silence(0.1);
    // A single loud sample is enough to open the gate again, and the hum is then measured after
    // the sample has passed.
    loud[0] = 0.5f;
    EXPECT_GT(rms(slice(rig.play(loud), 0.01, 0.1)), 0.1);
}

TEST(Vinylizer, TheCracklesCutKeepsItsCornerAfterARateChange) {
    VinylRig rig;
    rig.loop(4, noise(1.0, 0.9));
    rig.set({{Param::crackle, 1}, {Param::crackleCut, 0.7f}}); // 2.1 kHz
    const auto lowShare = [&] {
        const Spectrum spectrum(slice(rig.play(silence(0.6)), 0.3, 0.6));
        // A small value means that the lows are cut. Taking the ratio of two bands makes the
        // result independent of how loud the crackle is.
        return spectrum.energy(20, 300) / spectrum.energy(3000, 15000);
    };
    const double before = lowShare();
    EXPECT_LT(before, 0.01);
    rig.effect.setSampleRate(48000.0f);
    // A cut that kept its old coefficients would sit at another frequency at 48 kHz. Up to twice
    // the earlier share is allowed, since each measurement varies a little.
    EXPECT_LT(lowShare(), 2 * before);
}

TEST(Vinylizer, HoldsItsWowLinesOnlyWhileSwitchedOn) {
    VinylRig rig;
    rig.set({{Param::engine, 1}, {Param::hum, 1}, {Param::tone, 1}});
    const auto input = sine(400, 0.2, 0.5);
    EXPECT_GT(largestDifference(rig.play(input), input), 0.01);

    rig.effect.deactivate();
    EXPECT_FALSE(rig.effect.isActive());
    EXPECT_EQ(rig.play(input), input);

    rig.effect.activate();
    EXPECT_TRUE(rig.effect.isActive());
    // No parameter is set again after the reactivation, so the settings must have survived the
    // time in which the effect was off.
    EXPECT_GT(largestDifference(rig.play(input), input), 0.01);
}

TEST(Vinylizer, NoiseRunsFromWhiteThroughPinkToBrown) {
    const auto bands = [](float type) {
        VinylRig rig;
        rig.set({{Param::noise, 1}, {Param::noiseType, type}});
        const Spectrum spectrum(slice(rig.play(silence(1.0)), 0.5, 1.0));
        return std::pair{spectrum.energy(20, 200), spectrum.energy(2000, 20000)};
    };
    const auto [whiteLow, whiteHigh] = bands(0.0f);
    const auto [pinkLow, pinkHigh] = bands(0.5f);
    const auto [brownLow, brownHigh] = bands(1.0f);
    // The upper band is 18000 / 180 = 100 times as wide as the lower one, so white noise already
    // has about 100 times the energy there. The cut of the lowest octaves takes it above that.
    EXPECT_GT(whiteHigh, 100 * whiteLow);
    // Pink noise has equal energy per octave and both bands span a decade, so its share of lows
    // must be far larger than that of white noise.
    EXPECT_GT(pinkLow / pinkHigh, 100 * whiteLow / whiteHigh);
    EXPECT_GT(brownLow, 5 * brownHigh); // though the lowest octaves are cut
}

} // namespace
} // namespace Kivo::test
