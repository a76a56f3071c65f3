/*
 * Feeds steady sines through the compressor and compares their settled output levels with the
 * input levels in dB. The fixture sets the output fully wet, and each level measurement resets the
 * unit before playing. Parameters stay as a test last set them, so the order of the settings
 * within a test matters.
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
        // Decibels become an amplitude, -6 dB being about 0.5. Only the last half second of two is
        // measured, which leaves 1.5 s for the gains to settle.
        ott.reset();
        const auto input = sine(hz, 2.0, std::pow(10.0, inputDecibels / 20));
        StereoSignal signal{input, input};
        forEachSubBlock(signal, [&](StereoBlock block, int) { ott.process(block); });
        return toDecibels(amplitudeAt(slice(signal.left, 1.5, 2.0), hz));
    }

    // Steps through consecutive Param values, so first must be the low band's and the enum must
    // keep the bands of one setting side by side.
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
    // 40 Hz lies well under the split and must lose at least 30 dB, while 3000 Hz keeps its level.
    EXPECT_LT(levelOf(40, -6), -36);
    EXPECT_NEAR(levelOf(3000, -6), -6, 0.1);

    // The low band is still off here, so an unchanged 40 Hz shows that the dry path bypasses the
    // bands.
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
    // The quietest input must gain over 12 dB, and the 48 dB between the inputs must shrink below
    // 28.8 dB at the output.
    EXPECT_GT(out.front(), -48 + 12);
    EXPECT_LT(out.back() - out.front(), 0.6 * 48);

    // A higher threshold raises quiet sounds less; a band's gain lifts it.
    const double quiet = out.front(), middle = out[2];
    setBands(Param::lowThreshold, 1.0f);
    EXPECT_LT(levelOf(1000, -48), quiet - 6);
    // Lowers the threshold again, so that the raised one does not mask the lift from the band
    // gain.
    setBands(Param::lowThreshold, 0.5f);
    setBands(Param::lowGain, 0.25f);
    EXPECT_GT(levelOf(1000, -24), middle + 3);
}

TEST_F(Ott, TheSplitsNeverCrossAndTheMetersReadOnce) {
    // A split pushed past the other takes it along, and both end at the value set last.
    ott.setParameter(Param::lowSplit, 0.8f);
    EXPECT_EQ(ott.getParameter(Param::highSplit), 0.8f);
    ott.setParameter(Param::highSplit, 0.3f);
    EXPECT_EQ(ott.getParameter(Param::lowSplit), 0.3f);

    ott.reset();
    // An empty block must be accepted. The first reading may be off by rounding, but the second
    // must be exactly 0, since a reading leaves nothing behind for the next.
    ott.process({});
    const auto meters = ott.getMeters();
    for (const float decibels : meters)
        EXPECT_NEAR(decibels, 0.0f, 0.01f);
    for (const float decibels : ott.getMeters())
        EXPECT_EQ(decibels, 0.0f);

    ott.setParameter(Param::mix, 1.0f);
    EXPECT_NEAR(ott.getParameter(Param::wet), 1.0f, 1e-6f);
    EXPECT_NEAR(ott.getParameter(Param::dry), 0.0f, 1e-6f);
}

} // namespace
} // namespace Kivo::test
