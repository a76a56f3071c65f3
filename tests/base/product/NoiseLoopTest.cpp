/*
 * Measures the embedded surface sounds after decoding them to samples. heard() fetches and decodes
 * one channel, twice() joins a loop to itself, and the tests then compare level, pitch and the
 * largest step between samples.
 */
#include "base/product/Resources.h"
#include "support/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

namespace Kivo {
namespace {

using namespace test;

/// A channel of a surface sound as the vinylizer hears it: each signed byte s plays as (s / 128)³.
Signal heard(const std::string& name, char side) {
    const auto* asset = findEmbeddedAsset("Vinylizer/" + name + side + ".s8x");
    // An unknown name gives an empty signal, which the first test refuses before it measures
    // anything.
    if (asset == nullptr)
        return {};
    Signal samples;
    // The cast comes first so that 0xFF counts as -1, not 255. The cube keeps the sign: 64 plays
    // as 0.125 and -128 as -1.
    for (const auto byte : asset->bytes())
        samples.push_back(float(std::pow(double(int8_t(byte)) / 128.0, 3.0)));
    return samples;
}

/// The loop played twice, so that the join shows as a step.
Signal twice(Signal loop) {
    // The copy is needed because a vector must not insert a range of its own elements: growing
    // would invalidate the iterators.
    const auto once = loop;
    loop.insert(loop.end(), once.begin(), once.end());
    return loop;
}

TEST(NoiseLoops, EverySurfaceSoundHasTwoChannelsOfOneLength) {
    for (const char* name :
         {"Hum50Hz", "Hum60Hz", "LowRumble1", "LowRumble2", "CracklesNoise1", "CracklesNoise2",
          "CracklesNoise3", "CracklesNoise4", "ScratchesNoise1", "ScratchesNoise2",
          "ScratchesNoise3", "ScratchesNoise4"}) {
        SCOPED_TRACE(name);
        const auto left = heard(name, 'L'), right = heard(name, 'R');
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(left.size(), right.size());
        EXPECT_GT(peak(left), 0.2);
        EXPECT_LE(peak(left), 1.0);
    }
}

TEST(NoiseLoops, HumSitsOnItsMainsFrequencyAndLoopsWithoutAClick) {
    for (const auto& [name, hertz, other] :
         {std::tuple{"Hum50Hz", 50.0, 60.0}, std::tuple{"Hum60Hz", 60.0, 50.0}}) {
        SCOPED_TRACE(name);
        const auto hum = heard(name, 'L');
        EXPECT_GT(amplitudeAt(hum, hertz), 0.1);
        EXPECT_LT(amplitudeAt(hum, other), 0.01);
        EXPECT_NEAR(pitch(hum), hertz, 0.5);
        // The join may be at most one percent steeper than the steepest step within the hum
        // itself.
        EXPECT_LE(largestStep(twice(hum)), largestStep(hum) * 1.01);
    }
}

TEST(NoiseLoops, RumbleIsSlowAndCrackleSudden) {
    for (const char* name : {"LowRumble1", "LowRumble2"}) {
        const auto rumble = heard(name, 'R');
        // Doubling the loop puts the join under the same limit as the rest.
        EXPECT_LT(largestStep(twice(rumble)), 0.05 * peak(rumble)) << name;
        EXPECT_LT(amplitudeAt(rumble, 1000.0), 0.001) << name;
    }
    for (const char* name : {"CracklesNoise1", "CracklesNoise2", "CracklesNoise3"})
        EXPECT_GT(largestStep(heard(name, 'L')), 0.3 * peak(heard(name, 'L'))) << name;
}

} // namespace
} // namespace Kivo
