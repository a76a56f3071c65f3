/*
 * Measures small signal-processing stages against their theoretical responses. For the filters,
 * through() runs a signal sample by sample through a callable and decibelsAt() feeds it an
 * impulse, so the output is the impulse response and its level can be read at any frequency. The
 * cross-fading filter, the delay line, the oscillators and the silence detector are instead
 * followed over time, because what matters there is what they carry from sample to sample or block
 * to block.
 */
#include "dsp/core/stages/Biquad.h"
#include "dsp/core/stages/CBiQuad_32.h"
#include "dsp/core/stages/Chamberlin.h"
#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/stages/EffectLfo.h"
#include "dsp/core/stages/OnePole.h"
#include "dsp/core/stages/SilenceDetector.h"
#include "dsp/core/stages/ThreeBandSplit.h"
#include "support/Audio.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

using namespace test;

// The stage is taken by value: state held inside the callable starts as the caller's copy and the
// caller never sees it advance. State captured by reference does advance.
template <typename Stage>
Signal through(Signal signal, Stage stage) {
    std::ranges::transform(signal, signal.begin(), stage);
    return signal;
}

template <typename Stage>
double decibelsAt(double hertz, Stage stage) {
    return toDecibels(responseAt(through(impulse(0.5), stage), hertz));
}

TEST(Stages, FirstOrderFiltersAreThreeDecibelsDownAtTheirCorner) {
    OnePole filter;
    filter.setCorner(200.0f, 44100.0f);
    EXPECT_NEAR(decibelsAt(200.0, [=](float x) mutable { return filter.lowPass(x); }), -3.0, 0.05);

    DcBlocker blocker(10.0f, 44100.0f);
    EXPECT_NEAR(decibelsAt(10.0, [=](float x) mutable { return blocker.process(x); }), -3.0, 0.05);
    // A blocker without a corner must hand its first sample on unchanged.
    EXPECT_EQ(DcBlocker().process(0.5f), 0.5f);
}

TEST(Stages, ChamberlinRingsAtItsTuningWithTheGainOfItsQ) {
    // The tuning is 2 sin(pi f / rate), about 0.142 here. The damping of 0.1 is the inverse of Q,
    // so the band output peaks at a gain of 10, which is 20 dB.
    const float tuning = 2.0f * std::sin(pi * 1000.0f / 44100.0f);
    const auto band = [=, filter = Chamberlin()](float x) mutable {
        filter.process(x, tuning, 0.1f);
        return filter.band;
    };
    EXPECT_NEAR(decibelsAt(1000.0, band), 20.0, 0.1);
}

TEST(Stages, BiquadDesignsHaveTheirTextbookResponses) {
    const auto at1k = BiquadDesign::at(1000.0, 44100.0);
    const auto flat = at1k.withQ(std::sqrt(0.5));
    const double up12 = BiquadDesign::amplitudeOf(12.0);
    const auto shelf = at1k.withSlope(1.0, up12);
    // With Q at the root of one half, a pass filter is at half power at its corner. A bandwidth of
    // two octaves puts the notch's half-power points at 500 and 2000 Hz, and the peak has half its
    // decibels there. A shelf likewise reaches 6 of its 12 dB at the corner. The high-pass shows
    // -40.03 instead of -40 dB a decade down because of the digital filter's frequency warping.
    const struct {
        BiquadCoefficients design;
        double hertz, decibels;
    } cases[] = {
        {flat.lowPass(), 1000, -3.01},
        {flat.lowPass(), 20, 0},
        {flat.highPass(), 1000, -3.01},
        {flat.highPass(), 100, -40.03},
        {flat.bandPass(), 1000, 0},
        {flat.allPass(), 700, 0},
        {at1k.withBandwidth(2).notch(), 500, -3.01},
        {at1k.withBandwidth(2).peak(up12), 1000, 12},
        {at1k.withBandwidth(2).peak(up12), 2000, 6},
        {shelf.lowShelf(up12), 20, 12},
        {shelf.lowShelf(up12), 1000, 6},
        {shelf.highShelf(up12), 20, 0},
        {shelf.highShelf(up12), 1000, 6},
        {shelf.highShelf(up12), 20000, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Only the right channel is fed and read. The running filter is checked first, then the
        // same design by its computed response, which takes the frequency in cycles per sample.
        Biquad<Stereo> filter{c.design, {}};
        EXPECT_NEAR(decibelsAt(c.hertz, [&](float x) { return filter.process({0.0f, x}).right; }),
                    c.decibels, 0.05);
        EXPECT_NEAR(toDecibels(std::abs(c.design.responseAt(c.hertz / 44100.0))), c.decibels, 0.05);
    }
}

TEST(CrossFadingBiquad, IsButterworthAtItsCutoffAndStableAboveNyquist) {
    const auto response = [](auto set, float cutoff, double hertz) {
        CBiQuad_32 filter;
        (filter.*set)(cutoff, sqrt2);
        filter.process({}, {}); // an empty block ends the cross-fade
        auto signal = impulse(0.5);
        filter.process(signal, signal);
        return toDecibels(responseAt(signal, hertz));
    };
    EXPECT_NEAR(response(&CBiQuad_32::setLowPass, 1000.0f, 1000.0), -3.01, 0.01);
    EXPECT_NEAR(response(&CBiQuad_32::setHighPass, 1000.0f, 1000.0), -3.01, 0.01);
    EXPECT_NEAR(response(&CBiQuad_32::setHighPass, 1000.0f, 100.0), -40.03, 0.05);
    // 30000 Hz is above the Nyquist limit of 22050 Hz, so the low-pass must leave 10000 Hz alone
    // and stay stable.
    EXPECT_NEAR(response(&CBiQuad_32::setLowPass, 30000.0f, 10000.0), 0.0, 0.01);
}

TEST(CrossFadingBiquad, FadesFromTheFilterLastHeard) {
    for (const auto& [length, fadeLength] : {std::pair{64, 30}, {20, 10}, {6, 1}}) {
        // The first filter passes the input and the last is all but closed, so the fade shows bare.
        CBiQuad_32 filter;
        // Neither setting is heard before the next one replaces it or a block is played, so the
        // fade must start from the untouched filter. Starting from the high-pass would let the
        // constant input decay to zero instead.
        filter.setHighPass(5000.0f, sqrt2);
        filter.setLowPass(0.1f, sqrt2);
        Signal signal(size_t(length), 1.0f);
        filter.process(signal, signal);
        // The old filter holds up to sample 10, then a straight line falls over fadeLength
        // samples: in the block of 64, sample 25 is at 0.5 and sample 40 at 0. In the block of 6
        // the fade never gets under way.
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR(signal[size_t(i)], std::clamp(1.0 - (i - 10.0) / fadeLength, 0.0, 1.0),
                        1e-4)
                << i;
    }
}

TEST(Stages, DelayLineDelaysByFractionsAcrossItsWrapAndHoldsNothingWhenReleased) {
    DelayLine line;
    // Clearing must be possible before there is any memory.
    line.clear();
    ASSERT_TRUE(line.allocate(14));
    for (int i = 0; i < 100; ++i) {
        // This read comes before sample i is written, yet its delay is counted from i: at i = 20
        // it gives 16.75. process() writes first, so its delay of 13.5 gives 6.5 and a delay of 0
        // returns the new sample itself.
        const float readFirst = line.readLinear(3.25f);
        const float longest = line.process(float(i), 13.5f);
        // From i = 15 on, the longest read, at 1.5, lies among samples already written.
        if (i > 14) {
            ASSERT_FLOAT_EQ(readFirst, float(i) - 3.25f);
            ASSERT_FLOAT_EQ(longest, float(i) - 13.5f);
        }
    }
    EXPECT_EQ(line.process(7.0f, 0.0f), 7.0f);
    line.release();
    EXPECT_FALSE(line.isAllocated());
}

TEST(Stages, EffectOscillatorsKeepTheirRateAndLevel) {
    EffectLfo lfo;
    lfo.setRate(50.0f, 44100.0f);
    const auto parabolic =
        through(silence(1.0), [&](float) { return parabolicSine(lfo.advance()); });
    // The bound applies to each sample of 50 cycles, so it limits drift in phase as well as the
    // error of the parabola.
    EXPECT_LT(largestDifference(parabolic, sine(50.0, 1.0)), 0.07);

    QuadratureOscillator pair{.step = twoPi * 50.0f / 44100.0f};
    const auto rotating = through(silence(10.0), [&](float) { return pair.advance(), pair.lead; });
    // Only the last of ten seconds is measured, to catch an amplitude that slowly grows or
    // shrinks.
    EXPECT_NEAR(amplitudeAt(slice(rotating, 9.0, 10.0), 50.0), 1.0, 0.01);
}

TEST(Stages, ThreeBandsMeetSixDecibelsDown) {
    using Bands = ThreeBandSplit::Bands;
    const auto level = [](Stereo Bands::* band, double hertz) {
        ThreeBandSplit split;
        split.prepare(44100.0f);
        split.setCrossovers(200.0f, 5000.0f);
        return decibelsAt(hertz, [&](float x) { return (split.split(x).*band).right; });
    };
    // At a crossover a band is at half amplitude, -6.02 dB. The middle band is measured at 1000
    // Hz, the geometric mean of 200 and 5000.
    EXPECT_NEAR(level(&Bands::low, 200.0), -6.02, 0.05);
    EXPECT_NEAR(level(&Bands::mid, 1000.0), 0.0, 0.05);
    EXPECT_NEAR(level(&Bands::high, 5000.0), -6.02, 0.05);
}

TEST(SilenceDetector, SleepsOnlyAfterAWholeTailOfSilence) {
    // The threshold lies between 2e-5 and 4e-5. The click is negative, so magnitude counts, and it
    // is the last sample of its block, so no silence follows it there.
    Signal zeros(100), faint(100, 2e-5f), click(100);
    click.back() = -4e-5f;
    SilenceDetector detector;
    const auto run = [&](Signal& input, Signal& output) {
        detector.checkInput({zeros, input});
        detector.addTail(1000);
        return detector.checkOutput({zeros, output});
    };

    detector.checkInput({faint, faint});
    EXPECT_TRUE(detector.isSilent());
    EXPECT_EQ(run(click, zeros), 1001);
    EXPECT_EQ(run(zeros, zeros), 901);
    EXPECT_EQ(run(zeros, click), 1001) << "an echo starts the wait again";
    // Faint output counts as silence: ten blocks of 100 bring 1001 down to 1, which is still
    // awake, and the next block ends the wait at 0.
    for (int block = 0; block < 10; ++block)
        run(zeros, faint);
    EXPECT_FALSE(detector.isSilent());
    EXPECT_EQ(run(zeros, zeros), 0);
    EXPECT_TRUE(detector.isSilent());
}

} // namespace
} // namespace Kivo
