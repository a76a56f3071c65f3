/*
 * Plays steady sines and held levels through the compressor and measures the output once the gains
 * have settled. The fixture sets the mix to fully wet; its helpers give a run of bands the same
 * value and turn an input level in dB into an output level in dB. Several checks compare such
 * levels between settings, while one works out the expected output from the control law. The last
 * test reads parameters and meters back directly.
 */
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using Param = fx::OttCompressor::Param;

struct Ott : testing::Test {
    Ott() {
        ott.setParameter(Param::dry, 0.0f);
        ott.setParameter(Param::wet, 1.0f);
        ott.reset();
    }

    /// The level of a steady sine after the gains have settled, in dB.
    double levelOf(double hz, double inputDecibels) {
        // Resetting first keeps the gains of an earlier call out of this one, so calls can follow
        // each other within a test. The first 1.5 seconds are left for settling, and the amplitude
        // comes from the last half second.
        ott.reset();
        const auto input = sine(hz, 2.0, std::pow(10.0, inputDecibels / 20));
        StereoSignal signal{input, input};
        forEachSubBlock(signal, [&](StereoBlock block, int) { ott.process(block); });
        return toDecibels(amplitudeAt(slice(signal.left, 1.5, 2.0), hz));
    }

    // Counts on the per-band parameters of one kind lying next to each other in the enum, so
    // `first` must be that of the lowest band.
    void setBands(Param first, float value) {
        for (int band = 0; band < fx::OttCompressor::numBands; ++band)
            ott.setParameter(Param(int(first) + band), value);
    }

    fx::OttCompressor ott;
};

TEST_F(Ott, RatioZeroPassesEveryBand) {
    setBands(Param::lowRatio, 0.0f);
    for (const double hz : {60.0, 1000.0, 9000.0})
        for (const double level : {-40.0, -6.0})
            EXPECT_NEAR(levelOf(hz, level), level, 0.1) << hz;
}

TEST_F(Ott, ABandThatIsOffLeavesTheWetSumButNotTheDry) {
    setBands(Param::lowRatio, 0.0f);
    ott.setParameter(Param::lowOn, 0.0f);
    ott.setParameter(Param::lowSplit, 0.3f); // 131 Hz
    EXPECT_LT(levelOf(40, -6), -36);
    EXPECT_NEAR(levelOf(3000, -6), -6, 0.1);

    ott.setParameter(Param::dry, 1.0f);
    ott.setParameter(Param::wet, 0.0f);
    EXPECT_NEAR(levelOf(40, -6), -6, 0.1);
}

TEST_F(Ott, QuietSoundsRiseMoreThanLoudOnes) {
    setBands(Param::lowGain, 0.0f);
    std::vector<double> out;
    for (const double in : {-48.0, -36.0, -24.0, -12.0, 0.0})
        out.push_back(levelOf(1000, in));
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_GT(out[i], out[i - 1]);
    // The -48 dB tone must rise by more than 12 dB, and the 48 dB between the inputs must shrink
    // to less than 28.8 dB.
    EXPECT_GT(out.front(), -48 + 12);
    EXPECT_LT(out.back() - out.front(), 0.6 * 48);

    // A higher threshold raises quiet sounds less; a band's gain lifts it.
    const double quiet = out.front(), middle = out[2];
    setBands(Param::lowThreshold, 1.0f);
    EXPECT_LT(levelOf(1000, -48), quiet - 6);
    setBands(Param::lowThreshold, 0.5f);
    setBands(Param::lowGain, 0.25f);
    EXPECT_GT(levelOf(1000, -24), middle + 3);
}

/// A steady level settles each gain where it meets its own target: u = 1 / (1 + e K_up) and
/// d = 1 / (1 + |y| K_down). Held input lies wholly in the low band, so the curve of that band can
/// be worked out from the control law alone.
TEST_F(Ott, AHeldLevelSettlesOnTheCurveOfTheLowBand) {
    const double s = 1.5 * 0.5 + 0.5, rate = defaultRate;
    const double release = std::pow(0.4882 * s, 2) * 0.73181176 * s + 0.001;
    const double attack = std::pow(0.0787 * s, 2) * 0.11797129 * s + 0.001;
    // Each coefficient lets a distance shrink to 1 % within its time. Release comes to about 0.342
    // s and attack to about 2.4 ms, which makes k about 1.007.
    const double r = std::pow(0.01, 1 / (release * rate)), a = std::pow(0.01, 1 / (attack * rate));
    const double k = (1 - r) / (1 - a) + 1;
    const double gain = std::pow(10.0, 1.2 * 0.25), ratio = 0.95;
    const double upward = k / std::pow(10.0, 2.4 * 0.5 - 2.4);
    const double downward = k / std::pow(10.0, 1.6 * 0.5 - 1.6);

    for (const double x : {0.002, 0.02, 0.2, -0.6}) {
        SCOPED_TRACE(x);
        // For x = 0.2, u is about 0.0726, raised 5.23, d 0.0292 and expected 0.551. For x = 0.002
        // the result is about 0.090, so 40 dB at the input become some 16 dB at the output.
        const double u = 1 / (1 + (1 - std::abs(x)) * upward);
        const double raised = gain * ratio * x / u + (1 - ratio) * x;
        const double d = 1 / (1 + std::abs(raised) * downward);
        const double expected = gain * ratio * d * raised + (1 - ratio) * raised;

        ott.reset();
        Signal held(size_t(4 * rate), float(x));
        StereoSignal signal{held, held};
        forEachSubBlock(signal, [&](StereoBlock block, int) { ott.process(block); });
        EXPECT_NEAR(signal.left.back(), expected, 0.01 * std::abs(expected));
        EXPECT_NEAR(signal.right.back(), expected, 0.01 * std::abs(expected));
    }
}

TEST_F(Ott, TheSplitsNeverCrossAndTheMetersReadOnce) {
    // Moving one split past the other drags the other along to the same value, in either
    // direction.
    ott.setParameter(Param::lowSplit, 0.8f);
    EXPECT_EQ(ott.getParameter(Param::highSplit), 0.8f);
    ott.setParameter(Param::highSplit, 0.3f);
    EXPECT_EQ(ott.getParameter(Param::lowSplit), 0.3f);

    ott.reset();
    ott.process({});
    const auto meters = ott.meters.read();
    for (const float decibels : meters)
        EXPECT_NEAR(decibels, 0.0f, 0.01f);
    for (const float decibels : ott.meters.read())
        EXPECT_EQ(decibels, 0.0f);

    ott.setParameter(Param::mix, 1.0f);
    EXPECT_NEAR(ott.getParameter(Param::wet), 1.0f, 1e-6f);
    EXPECT_NEAR(ott.getParameter(Param::dry), 0.0f, 1e-6f);
}

} // namespace
} // namespace Kivo::test
