/*
 * Plays tones, impulses, constants and ramps through the colouring effects and compares the output
 * with figures worked out from their controls. InsertRig applies the settings, activates and
 * resets the effect, then keeps it alive between calls, so a later play() continues from the state
 * and settings left by the one before. The random effects are checked by counts and averages, the
 * periodic ones by their phase.
 */
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using namespace fx;

TEST(RingModulator, TradesTheInputForTwoSideBands) {
    using enum FreqShifterParam;
    // About 203.2 Hz, so the side bands lie near 1796.8 and 2203.2 Hz. The product of two sines
    // splits into two halves, hence 0.5 each.
    const double carrier = 2.0 * std::exp2(80.0 / 12.0);
    InsertRig<FreqShifter> rig;
    const auto tone = sine(2000.0, 0.3);

    const auto ring = rig.play(tone);
    EXPECT_NEAR(amplitudeAt(ring, 2000.0 - carrier), 0.5, 0.005);
    EXPECT_NEAR(amplitudeAt(ring, 2000.0 + carrier), 0.5, 0.005);
    EXPECT_LT(amplitudeAt(ring, 2000.0), 1e-3);
    EXPECT_LT(amplitudeAt(ring, 2000.0 + 3.0 * carrier), 2e-3);

    // A depth of 0.75 leaves 0.25 of the input. The fuller timbre gives the carrier a third
    // harmonic, which adds a side band near 2609.6 Hz.
    rig.set({{timbre, 1.0f}, {depth, 0.75f}});
    const auto rough = rig.play(tone);
    EXPECT_NEAR(amplitudeAt(rough, 2000.0), 0.25, 0.005);
    EXPECT_GT(amplitudeAt(rough, 2000.0 + 3.0 * carrier), 0.04);
}

TEST(RingModulator, WidthOpposesTheSidesAndTheLowestFrequencyFadesToDry) {
    using enum FreqShifterParam;
    InsertRig<FreqShifter> rig({{width, 1.0f}});
    const auto output = rig.playBoth(constant(1.0f, 0.01));
    for (size_t i = 0; i < output.left.size(); ++i)
        ASSERT_NEAR(output.left[i], -output.right[i], 1e-4);

    rig.set({{frequency, 0.0f}});
    // Only the last sample is read, since the change to dry takes time.
    EXPECT_NEAR(rig.play(constant(1.0f, 1.5)).back(), 1.0, 1e-3);
}

TEST(Talkbox, HasThreeFormantsAtEachEndOfItsSwing) {
    using enum TalkboxParam;
    // With no speed the swing stands still, and the offset of 0.5 puts the sides at its opposite
    // ends, so one impulse shows both vowels.
    InsertRig<Talkbox> rig({{speed, 0.0f}, {offset, 0.5f}, {formant, 1.0f / 3.0f}});
    const auto response = rig.playBoth(impulse(0.3));

    // The reference points into response, which outlives the cases.
    struct Case {
        const Signal& side;
        double nominalHertz, level;
    };
    for (const auto& [side, nominalHertz, level] : {Case{response.left, 315, 0.2},
                                                    {response.left, 850, 0.7},
                                                    {response.left, 2200, 0.9},
                                                    {response.right, 270, 0.2},
                                                    {response.right, 2250, 1.0},
                                                    {response.right, 2900, 0.9}}) {
        // The true peak satisfies sin(pi f / rate) = 3 * nominal / rate. With 3 in place of pi it
        // lies a little below the nominal figure: 2200 gives about 2109 Hz.
        const double hertz =
            std::asin(3.0 * nominalHertz / defaultRate) * defaultRate / std::numbers::pi;
        EXPECT_NEAR(responseAt(side, hertz), 8.0 * level, 0.4 * level) << nominalHertz;
    }
}

TEST(Talkbox, SwingsAtItsSpeed) {
    InsertRig<Talkbox> rig({{TalkboxParam::speed, 1.0f}});
    const auto output = rig.play(sine(1050.0, 1.5, 0.1)); // on a formant of the first vowel
    // One swing lasts about 0.454 s. Measuring starts after a full cycle and the last window, at
    // cycle 3, ends near 1.38 s, inside the 1.5 s played.
    const double period = 1.0 / 2.205;
    for (const int cycle : {1, 2}) {
        const auto levelAt = [&](double cycles) {
            return rms(slice(output, cycles * period, cycles * period + 0.02));
        };
        // Half a swing later the formant has moved off the tone.
        EXPECT_GT(levelAt(cycle), 3.0 * levelAt(cycle + 0.5));
        EXPECT_NEAR(levelAt(cycle + 1.0) / levelAt(cycle), 1.0, 0.05);
    }
}

TEST(Noise, HissIsSteadyWhileAKeyIsHeldAndOtherwiseDiesWithTheInput) {
    using enum NoiseParam;
    InsertRig<Noise> rig({{crackle, 0.0f}, {noise, 1.0f}, {tail, 0.2f}});
    EXPECT_EQ(peak(rig.play(silence(0.1))), 0.0);

    rig.effect.trigger();
    const auto steady = rig.playBoth(silence(0.3));
    // Evenly distributed noise has an RMS of its peak over the root of 3, here about 0.082.
    EXPECT_NEAR(rms(steady.left), 0.944 * 0.15 / std::sqrt(3.0), 0.002);
    EXPECT_EQ(steady.left, steady.right);

    // The tail falls by 40 dB in 201 ms.
    rig.effect.release();
    // With no key held, the impulse alone opens the hiss. The window is centred on 201 ms.
    const auto dying = rig.play(impulse(0.3));
    EXPECT_NEAR(toDecibels(rms(slice(dying, 0.191, 0.211)) / rms(steady.left)), -40.0, 1.0);

    rig.effect.trigger();
    rig.set({{damping, 0.0f}});
    const Spectrum damped(rig.play(silence(0.5)));
    // Both bands are 1000 Hz wide, so undamped white noise would give a ratio near 1.
    EXPECT_GT(damped.energy(0.0, 1000.0), 30.0 * damped.energy(5000.0, 6000.0));
}

TEST(Noise, CracklesComeAtTheirRateAndWithBothSigns) {
    using enum NoiseParam;
    for (const auto [control, perSecond] : {std::pair{1.0f, 220.5}, {0.1f, 24.0}}) {
        InsertRig<Noise> rig({{crackle, 1.0f}, {noise, 0.0f}, {crackleRate, control}});
        rig.effect.trigger();
        const auto output = rig.play(silence(10.0));
        // Ten seconds, shared equally by two signs: 1102.5 crackles of each at the high rate and
        // 120 at the low one. Random counts scatter by about their square root, so three times
        // that is allowed.
        const double expected = 5.0 * perSecond;
        for (const float sign : {1.0f, -1.0f})
            EXPECT_NEAR(
                double(std::ranges::count_if(output, [&](float x) { return sign * x > 0.5f; })),
                expected, 3.0 * std::sqrt(expected));
    }
}

TEST(Magnetic, WowAndFlutterSweepTheDelayAtTheirRatesAndDepths) {
    using enum MagneticParam;
    // A ramp that counts samples shows the delay directly.
    Signal ramp = silence(0.7);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i);

    struct Case {
        float wowAmount, flutterAmount;
        double hertz, deepestSeconds;
    };
    // The input minus the output is the delay in samples. It starts at 0 and swings up to deepest:
    // 0.027 s is about 1191 samples, 0.003 s about 132.
    for (const auto [wowAmount, flutterAmount, hertz, deepest] :
         {Case{0, 0, 1, 0}, {1, 0, 1.5915, 0.027}, {0, 1, 14.469, 0.003}}) {
        // Dropouts are switched off because a change of level would scale the ramp and look like
        // delay.
        InsertRig<Magnetic> rig({{dropDepth, 0.0f},
                                 {wow, 1.0f},
                                 {flutter, 1.0f},
                                 {wowDepth, wowAmount},
                                 {flutterDepth, flutterAmount}});
        const auto output = rig.play(ramp);
        for (size_t i = 1000; i < ramp.size(); i += 1000) {
            const double phase = 2.0 * std::numbers::pi * hertz * double(i) / defaultRate;
            ASSERT_NEAR(ramp[i] - output[i], 0.5 * deepest * defaultRate * (1.0 - std::cos(phase)),
                        1.0);
        }
    }
}

TEST(Magnetic, DropoutsTakeAboutHalfOfTheStretchesOnOneSideOrBoth) {
    using enum MagneticParam;
    InsertRig<Magnetic> rig(
        {{wowDepth, 0.0f}, {drops, 1.0f}, {dropSmoothing, 0.0f}, {dropDepth, 0.25f}});
    // 200 stretches of 1024 samples, each read once at its sample 1000, late enough for a change
    // of level to have settled.
    const auto output = rig.playBoth(Signal(200 * 1024, 1.0f));

    int dropped = 0, oneSided = 0;
    for (size_t i = 1000; i < output.left.size(); i += 1024) {
        // Every reading must be either 1.0 or 0.5.
        EXPECT_NEAR(std::abs(output.left[i] - 0.75), 0.25, 1e-3);
        dropped += output.left[i] < 0.75f;
        oneSided += std::abs(output.left[i] - output.right[i]) > 0.25f;
    }
    // Two sides that drop independently half of the time also differ half of the time, so both
    // counts centre on 100. Their standard deviation is about 7.
    EXPECT_NEAR(dropped, 100, 25);
    EXPECT_NEAR(oneSided, 100, 25);

    rig.set({{stereo, 0.0f}});
    const auto together = rig.playBoth(constant(1.0f, 0.5));
    EXPECT_EQ(together.left, together.right);
}

} // namespace
} // namespace Kivo::test
