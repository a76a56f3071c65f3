/*
 * Checks two equalizers mainly through their impulse responses: an impulse goes through in
 * sub-blocks, and the level of the response at a chosen frequency is compared with the expected
 * gain. Helpers translate hertz and decibels into the normalised parameters, or set the four
 * parameters of the three-band boost at once. Where a setting must change nothing at all, noise is
 * sent through and compared with the input instead. Further tests cover the limits of the
 * parameters, the scope tap and the filter memory.
 */
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using Shape = fx::Equalizer::Shape;

constexpr double nyquist = defaultRate / 2;

/// The stereo impulse response of an effect, a sub-block at a time.
StereoSignal impulseThrough(IEffect& effect, double seconds = 0.5) {
    StereoSignal signal{impulse(seconds), impulse(seconds)};
    forEachSubBlock(signal, [&](StereoBlock block, int) { effect.process(block); });
    return signal;
}

double decibelsAt(const Signal& response, double hz) {
    return toDecibels(responseAt(response, hz));
}

struct Band {
    Shape shape;
    double hz, decibels, q;
};

// Parameter 1 is a fraction of the Nyquist frequency, and parameter 3 maps -24..24 dB to 0..1, so
// +12 dB is stored as 0.75 and 0 dB as exactly 0.5. Q goes in as it is.
void select(fx::Equalizer& eq, Band band) {
    eq.setParameter(0, float(band.shape));
    eq.setParameter(1, float(band.hz / nyquist));
    eq.setParameter(2, float(band.q));
    eq.setParameter(3, float((band.decibels + 24) / 48));
}

TEST(Equalizer, EachShapeHasItsGainWhereItMatters) {
    // A shelf has half its decibels at its corner, hence 3 dB at 200 Hz for a 6 dB shelf. The low
    // pass is 24.55 dB down at 4 kHz, not the 24.1 dB of an analogue filter, because of the
    // frequency warping of a bilinear transform: tan(pi 4000 / 44100) / tan(pi 1000 / 44100) is
    // 4.1045, and 10 log10(1 + 4.1045^4) is 24.55.
    const struct {
        Band band;
        double atHz, decibels;
    } cases[] = {
        {{Shape::peak, 1000, 12, 1}, 1000, 12},
        {{Shape::peak, 1000, -9, 1}, 1000, -9},
        {{Shape::peak, 1000, 12, 1}, 8000, 0},
        {{Shape::lowShelf, 200, 6, 1}, 20, 6},
        {{Shape::lowShelf, 200, 6, 1}, 200, 3},
        {{Shape::lowShelf, 200, 6, 1}, 10000, 0},
        {{Shape::highShelf, 4000, -6, 1}, 18000, -6},
        {{Shape::highShelf, 4000, -6, 1}, 100, 0},
        {{Shape(9), 4000, -6, 1}, 18000, -6}, // beyond the menu: a high shelf
        {{Shape::lowPass, 1000, 0, 0.70710678}, 1000, -3.01},
        {{Shape::lowPass, 1000, 0, 0.70710678}, 4000, -24.55},
        {{Shape::highPass, 1000, 0, 0.70710678}, 250, -24.1},
        {{Shape::bandPass2, 1000, 0, 1}, 1000, 0},
        {{Shape::bandPass2, 1000, 0, 1}, 8000, -22.0},
        {{Shape::bandPass2, 1000, 3, 1}, 1000, 6}, // the square of the gain
        {{Shape::allPass, 1000, 12, 1}, 300, 0},
        {{Shape::allPass, 1000, 12, 1}, 3000, 0},
    };
    for (const auto& [band, atHz, decibels] : cases) {
        SCOPED_TRACE(testing::Message() << int(band.shape) << " " << band.hz << " " << atHz);
        // A new equalizer for each case keeps the filter memory of one shape out of the response
        // of the next.
        fx::Equalizer eq;
        select(eq, band);
        const auto response = impulseThrough(eq);
        EXPECT_NEAR(decibelsAt(response.left, atHz), decibels, 0.35);
        EXPECT_EQ(response.left, response.right);
    }
}

TEST(Equalizer, ANotchAndABandPassFilterAtZeroDecibels) {
    fx::Equalizer eq;
    select(eq, {Shape::notch, 2000, 0, 0.5});
    EXPECT_LT(decibelsAt(impulseThrough(eq).left, 2000), -40);

    // A second-order band pass with a Q of 0.5 is about 14 dB down a decade below its centre, so
    // the limit of -12 dB leaves a little room.
    select(eq, {Shape::bandPass, 2000, 0, 0.5});
    eq.reset();
    EXPECT_LT(decibelsAt(impulseThrough(eq).left, 200), -12);
}

TEST(Equalizer, AFlatPeakOrShelfLeavesEveryBitAlone) {
    // The comparison is exact, so a filter that merely rounds close to its input fails. For the
    // all pass this means that its phase shift must vanish too at 0 dB, which a check of levels
    // would not notice.
    for (const auto shape : {Shape::peak, Shape::lowShelf, Shape::highShelf, Shape::allPass}) {
        fx::Equalizer eq;
        select(eq, {shape, 700, 0, 1});
        const auto input = noise(0.1, 0.5);
        StereoSignal signal{input, input};
        forEachSubBlock(signal, [&](StereoBlock block, int) { eq.process(block); });
        EXPECT_EQ(signal.left, input);
    }
}

TEST(Equalizer, FrequencyAndQStayInTheirRanges) {
    const auto peakAt = [](float frequencyParam, float q) {
        fx::Equalizer eq;
        eq.setParameter(0, float(Shape::peak));
        eq.setParameter(1, frequencyParam);
        eq.setParameter(2, q);
        // 0.75 is +12 dB. At 0 dB a peak passes its input unchanged, and the responses would be
        // equal whatever the frequency and Q.
        eq.setParameter(3, 0.75f);
        return impulseThrough(eq).left;
    };
    // Equal responses show that both settings end at the same filter: the frequency is held within
    // 10..18000 Hz, and a Q of 20 acts as 8.
    EXPECT_EQ(peakAt(1.0f, 1.0f), peakAt(18000.0f / 22050, 1.0f));
    EXPECT_EQ(peakAt(0.0f, 1.0f), peakAt(10.0f / 22050, 1.0f));
    EXPECT_EQ(peakAt(0.1f, 20.0f), peakAt(0.1f, 8.0f));

    fx::Equalizer eq;
    EXPECT_FALSE(eq.consumeChangedFlag());
    eq.setParameter(0, 0.0f); // the stored values start out of range
    EXPECT_TRUE(eq.consumeChangedFlag());
}

TEST(Equalizer, TheTapFollowsActivationAndSkippedBlocks) {
    fx::Equalizer eq;
    eq.activate();
    EXPECT_EQ(eq.tap.getSize(), ScopeFifo::viewSize);
    eq.tapEnabled = true;
    // With the tap enabled, 100 skipped samples still arrive in it, so the scope keeps pace with
    // blocks that were never processed.
    eq.restart(100);
    EXPECT_EQ(eq.tap.getNumReady(), 100);
    eq.deactivate();
    EXPECT_EQ(eq.tap.getSize(), ScopeFifo::idleSize);
}

void setBoost(fx::LMH_Equalizer& boost, float crossover, float low, float mid, float high) {
    boost.setParameter(0, crossover);
    boost.setParameter(1, low);
    boost.setParameter(2, mid);
    boost.setParameter(3, high);
}

TEST(BandBoost, NearUnityGainsPassTheSound) {
    fx::LMH_Equalizer boost;
    // A band's gain is (0.6 e^v)^2. For v = 0.51 that is about 0.9983, so the error of some 0.0017
    // fits just inside the 0.002 allowed below.
    setBoost(boost, 0.3f, 0.51f, 0.51f, 0.51f);
    const auto input = noise(0.2, 0.5);
    StereoSignal signal{input, input};
    forEachSubBlock(signal, [&](StereoBlock block, int) { boost.process(block); });
    EXPECT_LT(largestDifference(signal.left, input), 0.002 * peak(input));
}

TEST(BandBoost, EachBandRisesWhereItLies) {
    // The same formula gives 0.36, or -8.87 dB, for v = 0, and about 2.66, or 8.5 dB, for v = 1.
    const struct {
        float low, mid, high;
        double atHz, decibels;
    } cases[] = {
        {1.0f, 0.51f, 0.51f, 20, 2 * toDecibels(0.6 * std::exp(1.0))},
        {0.51f, 0.51f, 1.0f, 18000, 9.05},
        {0.51f, 0.0f, 0.51f, 1000, -8.87},
        {0.51f, 0.51f, 0.51f, 3000, 2 * toDecibels(0.6 * std::exp(0.51))},
    };
    for (const auto& [low, mid, high, atHz, decibels] : cases) {
        SCOPED_TRACE(atHz);
        fx::LMH_Equalizer boost;
        setBoost(boost, 0.11392405f, low, mid, high);
        EXPECT_NEAR(decibelsAt(impulseThrough(boost, 1.0).left, atHz), decibels, 0.3);
    }
}

TEST(BandBoost, ResetForgetsAndANegativeCrossoverStaysStable) {
    fx::LMH_Equalizer boost;
    setBoost(boost, -1.0f, 1.0f, 1.0f, 1.0f);
    StereoSignal loud{noise(0.5, 1.0), noise(0.5, 1.0, 2)};
    forEachSubBlock(loud, [&](StereoBlock block, int) { boost.process(block); });
    EXPECT_TRUE(allFinite(loud.left) && allFinite(loud.right));
    EXPECT_LT(peak(loud.left), 10.0);

    boost.reset();
    StereoSignal quiet{silence(0.01), silence(0.01)};
    forEachSubBlock(quiet, [&](StereoBlock block, int) { boost.process(block); });
    // Exactly zero, because a filter state left over from the loud noise would ring on into the
    // silence.
    EXPECT_EQ(peak(quiet.left), 0.0);
}

} // namespace
} // namespace Kivo::test
