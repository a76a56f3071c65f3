/*
 * Plays clicks and short tones through the two delay units and checks where the echoes land and
 * how strong they are. Expected positions are computed from the parameter values by the same
 * mapping the units are held to, in samples or seconds. Each fixture configures one unit, and its
 * play() runs a signal through it in place, sub-block by sub-block. What remains in a unit's lines
 * carries over between plays, so tests clear it where a fresh start matters.
 */
#include "dsp/effects/units/delay/BucketDelay.h"
#include "dsp/effects/units/delay/Delay.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using Mode = fx::Delay::Mode;
using Param = fx::Delay::Param;

// About 323.89 samples. The fraction means that an echo falls between two samples, which is why
// echoNear() takes a centre rather than a peak.
constexpr double wobbleCentre = 0.49 * 661; ///< samples: the short line's fixed part
constexpr float feedback = 0.5f;
constexpr double loopGain = 0.95 * feedback;

/// Where an echo lies and how strong it is, over a few samples around a time.
struct Echo {
    double position, height;
};

// Sums nine samples and takes their centre of mass. A click split into 0.11 at 22412 and 0.89 at
// 22413 gives position 22412.89 and height 1. Samples outside the signal are skipped, and a sum of
// zero gives position -1 instead of a division by zero.
Echo echoNear(const Signal& signal, double expectedPosition) {
    constexpr int halfWidth = 4;
    double sum = 0.0, moment = 0.0;
    for (int i = int(expectedPosition) - halfWidth; i <= int(expectedPosition) + halfWidth; ++i) {
        if (i < 0 || i >= int(signal.size()))
            continue;
        sum += signal[size_t(i)];
        moment += i * double(signal[size_t(i)]);
    }
    return {sum != 0.0 ? moment / sum : -1.0, sum};
}

struct DelayRig : testing::Test {
    DelayRig() {
        delay.setSampleRate(float(defaultRate));
        delay.activate();
        delay.setSync(false);
        delay.setParameter(Param::dry, 0.0f);
        delay.setParameter(Param::wet, 1.0f);
        delay.setParameter(Param::feedback, feedback);
        delay.setParameter(Param::time, timeValue);
        delay.reset();
    }

    /// A click on the left only.
    StereoSignal play(double seconds) {
        StereoSignal signal{impulse(seconds), silence(seconds)};
        forEachSubBlock(signal, [&](StereoBlock block, int) { delay.process(block); });
        return signal;
    }

    static constexpr float timeValue = 0.1f;
    // Maps 0 to 1 ms and 1 to 5 s, then drops the fraction: 0.1 gives 0.5009 s, which is 22089
    // whole samples.
    const double time = std::trunc((4.999 * timeValue + 0.001) * defaultRate); ///< samples
    fx::Delay delay;
};

TEST_F(DelayRig, EveryModePlacesItsEchoesAndFeedsThemBack) {
    // The fixed part w is added once however many rounds an echo has made, so it lies outside the
    // feedback loop; the first pingpong echo comes without it. Modes that start from the mono sum
    // show 0.5, as the click is on one side only. An unknown mode name must give the same echoes
    // as mono.
    const double d = time, w = wobbleCentre;
    const struct {
        const char* mode;
        struct Expected {
            bool right;
            double position, height;
        } echoes[3];
    } cases[] = {
        {"stereo", {{false, d + w, 1}, {false, 2 * d + w, loopGain}, {true, d + w, 0}}},
        {"mono", {{false, d + w, 0.5}, {true, d + w, 0.5}, {true, 2 * d + w, 0.5 * loopGain}}},
        {"cross",
         {{true, d + w, 1}, {false, 2 * d + w, loopGain}, {true, 3 * d + w, loopGain * loopGain}}},
        {"pingpong", {{false, d, 0.5}, {true, 2 * d + w, 0.5}, {false, 3 * d + w, 0.5 * loopGain}}},
        {"nonsense", {{false, d + w, 0.5}, {true, d + w, 0.5}, {false, 2 * d + w, 0.5 * loopGain}}},
    };
    for (const auto& [mode, echoes] : cases) {
        SCOPED_TRACE(mode);
        delay.setModeByName(mode);
        // Clears the echoes of the previous mode, which would otherwise sound in this one.
        delay.reset();
        // Four delay times leave room for the latest echo in the table, at three times plus w.
        const auto out = play(4 * time / defaultRate);
        for (const auto& expected : echoes) {
            const auto echo = echoNear(expected.right ? out.right : out.left, expected.position);
            EXPECT_NEAR(echo.height, expected.height, 1e-3);
            // Where silence is expected there is no centre to compare.
            if (expected.height > 0)
                EXPECT_NEAR(echo.position, expected.position, 0.01);
        }
    }
}

TEST_F(DelayRig, TheWidenerDelaysOnlyTheRightSide) {
    delay.setModeByName("widener");
    // The longest time is set to show that the widener ignores it: the right side moves by the
    // spread alone, 0.1 s or 4410 samples, and the left stays identical.
    delay.setParameter(Param::time, 1.0f);
    delay.setParameter(Param::spread, 1.0f);
    delay.reset();
    StereoSignal signal{impulse(0.2), impulse(0.2)};
    forEachSubBlock(signal, [&](StereoBlock block, int) { delay.process(block); });
    EXPECT_EQ(signal.left, impulse(0.2));
    EXPECT_EQ(peakIndex(signal.right), int(2 * 0.05 * defaultRate));
}

TEST_F(DelayRig, TimesFollowTheTempoAndStayWithinTheLine) {
    // Unsynced values are held to 0 through 1, so -0.5 gives the same 44 samples (1 ms) as 0, and
    // 7 the same 5 s as 1. Synced, a quarter at 120 beats per minute is 0.5 s, and a dotted whole
    // at 60 goes from 6 s to 3 s to fit the line.
    const struct {
        bool sync;
        float tempo, value;
        int samples;
    } cases[] = {
        {false, 120, 0.0f, 44},     {false, 120, 1.0f, 220500}, {false, 120, -0.5f, 44},
        {false, 120, 7.0f, 220500}, {true, 120, 0.17f, 22050}, // a quarter note
        {true, 60, 1.0f, 132300},   // a dotted whole wants 6 s and is halved
        {true, 0.0f, 1.0f, 220500}, // without a tempo a note is endless: the longest
    };
    for (const auto& [sync, tempo, value, samples] : cases) {
        delay.setSync(sync);
        delay.setTempo(tempo);
        delay.setParameter(Param::time, value);
        // Both lines and the wobble line, to reach the next echo of any mode.
        EXPECT_EQ(delay.getTailSamples(), 2 * samples + 661) << value << " " << tempo;
    }
}

TEST_F(DelayRig, HoldsItsLinesOnlyWhileActive) {
    delay.deactivate();
    EXPECT_FALSE(delay.isActive());
    // Dry is 0 in this fixture, so a click that returns whole shows that an inactive unit leaves
    // the block alone instead of mixing it.
    const auto dry = play(0.1);
    EXPECT_EQ(dry.left, impulse(0.1));

    delay.activate();
    delay.setSampleRate(48000.0f);
    EXPECT_TRUE(delay.isActive());
    EXPECT_EQ(delay.getParameter(Param::feedback), feedback); // kept through the new lines
}

struct BucketRig : testing::Test {
    // A time of 0.3 means 0.307 s, so the first echo lies near 0.31 s and the second near 0.61 s.
    // The listening windows of the feedback test are placed around these.
    BucketRig() {
        bbd.setSampleRate(float(defaultRate));
        bbd.setSync(false);
        bbd.setParameter(fx::BucketDelay::Param::mix, 1.0f);
        bbd.setParameter(fx::BucketDelay::Param::highCut, 1.0f);
        bbd.setParameter(fx::BucketDelay::Param::time, 0.3f);
    }

    /// A short tone on the left.
    StereoSignal play(double seconds) {
        // The tone lasts 20 ms; the resize pads it with silence so that its echo has time to
        // appear.
        auto tone = sine(1000, 0.02, 0.5);
        tone.resize(size_t(seconds * defaultRate));
        StereoSignal signal{tone, silence(seconds)};
        forEachSubBlock(signal, [&](StereoBlock block, int) { bbd.process(block); });
        return signal;
    }

    fx::BucketDelay bbd;
};

TEST_F(BucketRig, TheClockSetsTheEchoTime) {
    for (const float time : {0.1f, 0.3f, 0.8f}) {
        bbd.setSampleRate(44100.0f); // forgets the buckets
        bbd.setParameter(fx::BucketDelay::Param::time, time);
        const double seconds = 0.01 + 0.99 * time;
        const auto out = play(seconds + 0.1);
        const auto echo = slice(out.left, seconds - 0.005, seconds + 0.03);
        // Starts at 50 ms to pass over the settling of the bias and ends 10 ms ahead of the echo,
        // so only the noise before the echo is compared.
        const auto before = slice(out.left, 0.05, seconds - 0.01);
        EXPECT_GT(peak(echo), 20 * peak(before)) << time;
        EXPECT_NEAR(onsetIndex(out.left, 0.5 * peak(echo)) / defaultRate, seconds, 0.004);
    }
}

TEST_F(BucketRig, FeedbackRepeatsTheEchoAndStaysBelowUnity) {
    bbd.setParameter(fx::BucketDelay::Param::feedback, 1.0f);
    const auto out = play(12.0);
    const double first = peak(slice(out.left, 0.25, 0.4));
    EXPECT_GT(peak(slice(out.left, 0.55, 0.7)), 0.3 * first);
    // By now the tone has gone round more than 35 times at full feedback; a loop gain above one
    // would have made it grow past the first echo.
    EXPECT_LT(peak(slice(out.left, 11.0, 12.0)), first);

    // Setting the rate empties the buckets, so no repeats from the long run reach the next
    // measurement.
    bbd.setSampleRate(44100.0f);
    bbd.setParameter(fx::BucketDelay::Param::feedback, 0.0f);
    EXPECT_LT(peak(slice(play(1.0).left, 0.55, 0.7)), 0.01 * first);
}

TEST_F(BucketRig, AResetEmptiesTheBuckets) {
    bbd.setParameter(fx::BucketDelay::Param::feedback, 0.8f);
    // A fresh chip settles its bias within a few milliseconds; what follows is the echo.
    const auto heard = [&](bool reset) {
        bbd.setSampleRate(44100.0f);
        play(0.2); // the tone is still on its way through the buckets
        if (reset)
            bbd.reset();
        // Of the 0.307 s delay 0.2 s has passed, so without a reset the echo arrives about 0.107 s
        // into this silence, inside the measured part. That case proves the tone was in the
        // buckets for the reset to remove.
        StereoSignal quiet{silence(1.0), silence(1.0)};
        forEachSubBlock(quiet, [&](StereoBlock block, int) { bbd.process(block); });
        return toDecibels(peak(slice(quiet.left, 0.05, 1.0)));
    };
    EXPECT_GT(heard(false), -20.0);
    EXPECT_LT(heard(true), -80.0);
}

TEST_F(BucketRig, TheDrySideIsTheWidenedInput) {
    bbd.setParameter(fx::BucketDelay::Param::mix, 0.0f);
    for (const float width : {0.0f, 1.0f}) {
        bbd.setParameter(fx::BucketDelay::Param::width, width);
        StereoSignal signal{noise(0.05, 0.3, 1), noise(0.05, 0.3, 2)};
        const auto input = signal;
        forEachSubBlock(signal, [&](StereoBlock block, int) { bbd.process(block); });
        for (size_t i = 0; i < input.left.size(); ++i) {
            // At width 0 both sides carry the plain sum, not the average: 0.2 and 0.1 give 0.3 on
            // each. At width 1 each side keeps its own input.
            const float sum = input.left[i] + input.right[i];
            EXPECT_NEAR(signal.left[i], width > 0 ? input.left[i] : sum, 1e-7);
            EXPECT_NEAR(signal.right[i], width > 0 ? input.right[i] : sum, 1e-7);
        }
    }
}

TEST_F(BucketRig, WaitsForItsRateAndReportsItsTail) {
    fx::BucketDelay fresh;
    StereoSignal signal{noise(0.01), noise(0.01, 1.0, 2)};
    const auto input = signal;
    // No sample rate has been set yet, and until then the block must come back unchanged.
    fresh.process({signal.left, signal.right});
    EXPECT_EQ(signal.left, input.left);

    // Each row adds 45 samples to the delay itself. The longest delay is 1 s, so the dotted whole
    // at 60 beats per minute comes down from 6 s through 3 and 1.5 to 0.75 s, which is 33075
    // samples.
    const struct {
        bool sync;
        float tempo, value;
        int samples;
    } cases[] = {
        {false, 120, 1.0f, 44100 + 45},
        {true, 120, 0.2f, 22050 + 45}, // a quarter note
        {true, 60, 1.0f, 33075 + 45},  // a dotted whole, halved twice
    };
    for (const auto& [sync, tempo, value, samples] : cases) {
        bbd.setSync(sync);
        bbd.setTempo(tempo);
        bbd.setParameter(fx::BucketDelay::Param::time, value);
        EXPECT_EQ(bbd.getTailSamples(), samples) << value;
    }
}

} // namespace
} // namespace Kivo::test
