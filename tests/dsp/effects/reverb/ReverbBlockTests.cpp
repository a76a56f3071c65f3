/*
 * Feeds clicks and sines to the building blocks of the reverbs and compares the result with
 * figures worked out by hand. The delay-based blocks are checked by the sample at which an echo
 * arrives and by its gain, which pins down both their wiring and their signs. The pitch shifter
 * and its vocoder are judged by spectrum instead.
 */
#include "dsp/effects/reverb/Diffuser.h"
#include "dsp/effects/reverb/Hadamard.h"
#include "dsp/effects/reverb/NestedAllpass.h"
#include "dsp/effects/reverb/shimmer/SpectralPitchShifter.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

#include <bit>

namespace Kivo::test {
namespace {

// A unit vector picks out one column of the matrix. An entry is negative when row and column share
// an odd number of set bits: row 3 and column 1 share one, giving -1, while row 3 and column 3
// share two, giving 1. The entries stay at ±1, so the transform itself does not normalise.
TEST(ReverbBlocks, TheHadamardMatrixIsInItsNaturalOrder) {
    for (unsigned column = 0; column < 8; ++column) {
        std::array<int, 8> unit{};
        unit[column] = 1;
        for (unsigned row = 0; row < 8; ++row)
            EXPECT_EQ(hadamard(unit)[row], std::popcount(row & column) % 2 == 0 ? 1 : -1);
    }
}

TEST(ReverbBlocks, ANestedAllpassEchoesThroughItsInnerOneAndStaysFlat) {
    nested::Element<nested::Allpass> allpass(1000, 0.33f);
    allpass.setDelay(100);
    allpass.inner.setDelay(37);
    auto response = impulse(0.2);
    for (float& x : response)
        x = allpass.process(x);

    // With a gain g of 0.33, the click passes directly at g. After the outer 100 samples it meets
    // the direct path of the inner allpass, g * (1 - g²) = 0.294, and 37 samples later the inner
    // echo, (1 - g²)² = 0.794.
    EXPECT_FLOAT_EQ(response[0], 0.33f);
    EXPECT_NEAR(response[100], 0.33 * 0.8911, 1e-6);
    EXPECT_NEAR(response[137], 0.8911 * 0.8911, 1e-6);
    for (const double hz : {50.0, 777.0, 9000.0})
        EXPECT_NEAR(responseAt(response, hz), 1.0, 1e-4);
}

TEST(ReverbBlocks, TheModulatedDelayReturnsEachSideInvertedOnTheOther) {
    CStereoModDelay_32 delay(500);
    delay.setFeedbackDelays(268, 422);
    delay.setFeedbackDecay(0.99);
    StereoSignal signal{impulse(0.02), silence(0.02)};
    forEachSubBlock(signal, [&](StereoBlock block, int) { delay.process(block); });

    // The left click comes out one sample late, crosses to the right after 422 more plus one, and
    // returns to the left after 268 plus one. Each crossing inverts it, so the second echo is
    // positive again.
    EXPECT_EQ(signal.left[1], 1.0f);
    EXPECT_EQ(onsetIndex(signal.right), 1 + 422 + 1);
    EXPECT_NEAR(signal.right[424], -0.0676446, 1e-6);
    EXPECT_NEAR(signal.left[424 + 268 + 1], 0.0676446 * 0.0143898, 1e-7);
}

TEST(ReverbBlocks, TheDiffuserSpreadsAClickWithoutLossAndTheNetworkReflectsIt) {
    Diffuser diffuser;
    ASSERT_TRUE(diffuser.setup(100.0f, referenceRate));
    double energy = 0.0;
    int first = -1, last = 0;
    for (int i = 0; i < 5000; ++i)
        for (const float y : diffuser.process({i == 0 ? 1.0f : 0.0f})) {
            // The click has an energy of 1, so the sum over all outputs and samples must come back
            // to 1 if nothing is lost.
            energy += y * y;
            first = first < 0 && y != 0.0f ? i : first;
            last = y != 0.0f ? i : last;
        }
    EXPECT_NEAR(energy, 1.0, 1e-4);
    // The shortest path ends at sample 450 and the longest at 2160, well inside the 5000 samples
    // played.
    EXPECT_EQ(first, 243 + 121 + 60 + 30 - 4);
    EXPECT_EQ(last, 243 + 1098 + 549 + 274 - 4);

    FeedbackNetwork network;
    ASSERT_TRUE(network.setup({10, 10, 10, 10, 10, 10, 10, 10}));
    network.gain = 0.5f;
    for (int i = 0; i <= 20; ++i) {
        EightChannels x;
        x.fill(i == 0 ? 1.0f : 0.0f);
        // The first pass leaves at full level because the gain acts on the feedback. A signal that
        // is equal on all eight channels is reflected to its negative, hence -0.5 at sample 20.
        EXPECT_EQ(network.process(x)[3], i == 10 ? 1.0f : i == 20 ? -0.5f : 0.0f) << i;
    }
}

TEST(Shimmer, TransposesEachSideAsItsModeSays) {
    using enum SpectralPitchShifter::Mode;
    const struct {
        SpectralPitchShifter::Mode mode;
        float semitones;
        std::vector<double> left, right;
    } cases[] = {
        {single, 12, {2000}, {2000}},         {single, -5, {749.2}, {749.2}},
        {single, 0, {1000}, {1000}},          {split, 7, {1498.3}, {667.4}},
        {both, 12, {500, 2000}, {500, 2000}},
    };
    for (const auto& c : cases) {
        SpectralPitchShifter shifter(1.0f);
        shifter.setEnabled(true);
        shifter.setMode(c.mode);
        shifter.setInterval(c.semitones);
        shifter.setFeedback(1.0f);

        StereoSignal signal{sine(1000, 0.5, 0.5), sine(1000, 0.5, 0.5)};
        forEachSubBlock(signal, [&](StereoBlock block, int) {
            // The shifter has to read the block before it is cleared. Clearing it then leaves the
            // shifted sound alone in the signal, without the 1000 Hz input.
            shifter.process(block);
            block.clear();
            shifter.addFeedback(block);
        });

        for (const auto& [heard, wanted] :
             {std::pair{signal.left, c.left}, {signal.right, c.right}}) {
            const Spectrum spectrum(slice(heard, 0.2, 0.5));
            double inBands = 0.0;
            for (const double hz : wanted) {
                EXPECT_NEAR(spectrum.strongest(0.8 * hz, 1.2 * hz).hertz, hz, 0.01 * hz);
                inBands += spectrum.energy(hz - 60, hz + 60);
            }
            EXPECT_GT(inBands, 0.9 * spectrum.energy(10, 20000)) << c.semitones;
            EXPECT_GT(peak(heard), 0.1);
            EXPECT_LT(peak(slice(heard, 0.2, 0.5)), 0.55);
        }
    }
}

TEST(Shimmer, TheVocoderIsAsPureAfterAMinuteAsAtTheStart) {
    PhaseVocoder vocoder;
    const auto second = sine(9000, 1.0, 0.5);
    Signal heard;
    for (int i = 0; i < 60; ++i)
        vocoder.process(heard = second, 2.0f);
    EXPECT_NEAR(Spectrum(heard).strongest().hertz, 18000, 0.5);
    EXPECT_GT(amplitudeAt(heard, 18000), 0.95 * Spectrum(heard).strongest().amplitude);
}

} // namespace
} // namespace Kivo::test
