// What every effect picture shares: the gain of a level, the fall of a shown level, and values
// read from an effect held within their range.

#include "ui/parts/effects/visualizers/VisualizerFamily.h"
#include "engine/effects/GroupMeters.h"
#include "ui/widgets/visuals/VisualizerGain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kivo::test {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

TEST(VisualizerGain, LevelsBecomeRootsHeldWithinTheirRange) {
    // The expected values fit a root of 1.25 times the level for the gain and of twice the level
    // for scale2: 0.2 gives the roots of 0.25 and 0.4. The floor is the root of 0.001, about
    // 0.032, and also takes negative levels and not-a-number; infinity ends at 1.
    const struct {
        float level, gain, scale2;
    } cases[] = {
        {0, std::sqrt(0.001f), std::sqrt(0.001f)},
        {-5, std::sqrt(0.001f), std::sqrt(0.001f)},
        {0.2f, 0.5f, std::sqrt(0.4f)},
        {0.8f, 1, 1},
        {10, 1, 1},
        {nan, std::sqrt(0.001f), std::sqrt(0.001f)},
        {infinity, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(OSHelpers::getVisualizerGain(c.level), c.gain) << c.level;
        EXPECT_FLOAT_EQ(OSHelpers::getVisualizerScale2(c.level), c.scale2) << c.level;
    }
    // The louder channel decides: 0.5 is the gain of 0.2, while the mean of 0.15 would give about
    // 0.43.
    LevelPair levels;
    levels.left = 0.1f;
    levels.right = 0.2f;
    EXPECT_FLOAT_EQ(OSHelpers::getVisualizerScale(levels), 0.5f);
}

TEST(VisualizerGain, AShownLevelFallsToAQuarterIn69Paints) {
    LevelPair levels;
    levels.left = 1.0f;
    levels.right = 0.5f;
    float activity = 2.0f;
    for (int i = 0; i < 69; ++i) {
        OSHelpers::smoothVisualizerValue(levels, visuals::levelDecay);
        OSHelpers::smoothVisualizerScalar(activity, visuals::levelDecay);
    }
    // The values fit a factor of 0.98 a paint, as 0.98 to the power of 69 is about 0.248. One
    // paint more or less would miss the tolerance. The fall is proportional, so each value keeps
    // 0.248 of its own start, even the activity that starts above 1.
    EXPECT_NEAR(levels.left, 0.248f, 0.001f);
    EXPECT_NEAR(levels.right, 0.124f, 0.001f);
    EXPECT_NEAR(activity, 0.496f, 0.002f);
}

TEST(VisualizerFamily, ValuesReadAreHeldWithinTheirRangeAndNotANumberIsZero) {
    // Infinities count as zero too, unlike in the gains above, so positive infinity reads 0 and
    // not the upper end. The zero is then held in the range: not-a-number between 2 and 64 reads
    // 2.
    const struct {
        float value, low, high, read;
    } cases[] = {
        {0.5f, 0, 1, 0.5f},  {-1, 0, 1, 0},        {7, 0, 1, 1},    {nan, 0, 1, 0},
        {infinity, 0, 1, 0}, {-infinity, 0, 1, 0}, {nan, 2, 64, 2}, {100, 2, 64, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visuals::withinRange(c.value, c.low, c.high), c.read) << c.value;
}

} // namespace
} // namespace Kivo::test
