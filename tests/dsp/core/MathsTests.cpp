/*
 * Compares the fast maths, gain ramps and Fourier transforms with slower reference calculations.
 * Conversions and mix laws are checked at known points, ramps against a loop in double precision,
 * and transforms against the defining sum and their own inverses. Tolerances are tight but not
 * zero, except where a result has to be exact.
 */
#include "dsp/core/FFT.h"
#include "dsp/core/Gain.h"
#include "dsp/core/Maths.h"
#include "dsp/core/MixLaws.h"
#include "support/Audio.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kivo {
namespace {

using namespace test;

TEST(Maths, ApproximationsFollowTheirFunctions) {
    for (float x = 0.0f; x <= halfPi; x += 0.001f) {
        ASSERT_NEAR(polySin(x), std::sin(x), 3e-7);
        ASSERT_NEAR(polyCos(x), std::cos(x), 3e-7);
    }
    // The tolerance is relative because the tangent grows steeply near a quarter turn: at 1.5676
    // it is about 313. At 0 it allows no error at all.
    for (const float x :
         {0.0f, 0.0712f, 0.7f, 0.9f, 1.5f, 1.5676f, -0.3f, -1.2f, 2.5f, 4.0f, 50000.0f})
        EXPECT_NEAR(tanApprox(x), std::tan(x), 3e-5 * std::abs(std::tan(x))) << x;
}

TEST(Maths, ConvertsLevelsPitchesAndTimes) {
    EXPECT_NEAR(decibelsToGain(-20.0f), 0.1, 1e-7);
    EXPECT_NEAR(gainToDecibels(2.0f), 6.0206, 1e-4);
    EXPECT_EQ(gainToDecibels(0.0f), -INFINITY);
    EXPECT_NEAR(noteToHz(60.0f), 261.6256, 1e-3);
    // Note 81 lies an octave above the reference note 69, so it doubles 432.
    EXPECT_NEAR(noteToHz(81.0f, 432.0f), 864.0, 1e-3);
    EXPECT_NEAR(tenOctavesToHz(1.0f), 16744.04, 0.01);
    // 441 samples are 10 ms at this rate, after which a hundredth is left.
    EXPECT_NEAR(std::pow(decayCoefficient(10.0f, 44100.0f), 441), 0.01, 1e-6);
    // NaN fails every comparison, so a plain clamp could let it through.
    EXPECT_EQ(clamp01(NAN), 0.0f);
}

TEST(Maths, MixLawsMeetInTheMiddle) {
    EXPECT_NEAR(equalPowerMix(0.5f).wet, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(equalPowerMix(1.0f).dry, 0.0, 1e-6);
    EXPECT_FLOAT_EQ(parabolicMix(0.5f).dry, 0.75f);
    EXPECT_FLOAT_EQ(parabolicMix(0.5f).wet, 0.75f);
    EXPECT_NEAR(unityCentrePan(0.5f).left, 1.0, 1e-6);
    EXPECT_EQ(unityCentrePan(0.0f).right, 0.0f);
}

TEST(Gain, RampEqualsTheSampleBySampleGlideForAnyLength) {
    const auto source = noise(0.01);
    for (const size_t length : {0u, 1u, 3u, 4u, 44u, 45u, 63u})
        for (const float step : {0.0075f, 0.5f, 1.0f}) {
            Signal expected(length), mixed(length, 0.25f);
            double gain = 0.2;
            // The sample is scaled before the gain moves: with a step of 0.5 the gains are 0.2,
            // 0.55, 0.725. The gain after the last sample is what the ramps have to return.
            for (size_t i = 0; i < length; ++i, gain += (0.9 - gain) * step)
                expected[i] = float(source[i] * gain);

            Signal scaled(source.begin(), source.begin() + long(length));
            // Comes before applyGainRamp(), which overwrites the source in place; this call adds
            // to the 0.25 already in the output.
            EXPECT_NEAR(renderVoiceToOutput(mixed, scaled, 0.2f, step, 0.9f), gain, 2e-6);
            EXPECT_NEAR(applyGainRamp(scaled, 0.2f, step, 0.9f), gain, 2e-6);
            for (size_t i = 0; i < length; ++i) {
                ASSERT_NEAR(scaled[i], expected[i], 2e-6);
                ASSERT_NEAR(mixed[i], 0.25f + expected[i], 2e-6);
            }
        }
}

TEST(Gain, ASettledRampIsExactAtUnityAndSilence) {
    // A start within 1e-5 of the target counts as arrived. Targets very close to 1 or 0 sound as
    // exactly 1 or 0, yet the target itself is returned.
    for (const auto& [target, heard] :
         {std::pair{1.00003f, 1.0f}, {0.00005f, 0.0f}, {0.5f, 0.5f}}) {
        Signal buffer(5, 1.0f), mixed(5, 2.0f);
        EXPECT_EQ(renderVoiceToOutput(mixed, buffer, target + 1e-5f, 0.0075f, target), target);
        EXPECT_EQ(applyGainRamp(buffer, target + 1e-5f, 0.0075f, target), target);
        EXPECT_EQ(buffer, Signal(5, heard));
        EXPECT_EQ(mixed, Signal(5, 2.0f + heard));
    }
}

// The transform by its definition, summed in double precision and not divided by the size.
std::complex<double> directBin(std::span<const Complex> samples, int bin) {
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i)
        sum += std::complex<double>(samples[i]) *
               std::polar(1.0, -2.0 * std::numbers::pi * bin * double(i) / double(samples.size()));
    return sum;
}

/// `offset` moves every buffer off the alignment that the vectorised plans need.
void expectTransformsMatchTheDefinition(int size, int offset) {
    const auto n = size_t(size);
    // Has to hold at least twice the size in samples: the second part becomes the imaginary half
    // below.
    auto input = noise(0.2);
    // One element longer than needed, so that an offset of 1 still leaves room for n; a larger
    // offset would not fit.
    Signal realBuffer(n + 1);
    std::vector<Complex> binBuffer(n + 1), complexBuffer(n + 1);
    const auto samples = std::span(input).subspan(size_t(offset), n);
    const auto realBack = std::span(realBuffer).subspan(size_t(offset), n);
    const auto bins = std::span(binBuffer).subspan(size_t(offset), n);
    const auto complexBack = std::span(complexBuffer).subspan(size_t(offset), n);
    std::vector<Complex> signal(samples.begin(), samples.end());

    // Refers to the signal and the bins, so the second call checks the complex input.
    const auto expectBins = [&] {
        for (const int bin : {0, 1, size / 4, size / 2})
            EXPECT_LT(std::abs(std::complex<double>(bins[size_t(bin)]) - directBin(signal, bin)),
                      1e-3)
                << size;
    };

    const RealFFT real(size);
    real.forward(samples, bins);
    expectBins();
    real.inverse(bins, realBack);

    // Added only now, since the real transform was compared with a signal without imaginary parts.
    for (size_t i = 0; i < n; ++i)
        signal[i].imag(input[n + i]);
    const ComplexFFT complex(size);
    complex.forward(signal, bins);
    expectBins();
    complex.inverse(bins, complexBack);

    for (size_t i = 0; i < n; ++i) {
        // The inverses do not scale, so a round trip multiplies by the size.
        ASSERT_NEAR(realBack[i] / float(size), samples[i], 1e-5);
        ASSERT_LT(std::abs(complexBack[i] / float(size) - signal[i]), 1e-5);
    }
}

TEST(FFT, MatchesTheDefinitionAtAnyAlignmentFromSeveralThreads) {
    std::vector<std::jthread> threads;
    // Each offset runs twice, so that several threads use equal sizes at once. The jthreads join
    // when the vector is destroyed, before the test returns.
    for (const int offset : {0, 1, 0, 1})
        threads.emplace_back([offset] {
            for (const int size : {2, 8, 128, 2048})
                expectTransformsMatchTheDefinition(size, offset);
        });
}

} // namespace
} // namespace Kivo
