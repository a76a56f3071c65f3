/*
 * Feeds series of numbers to a fresh PSquareQuantile and compares its estimate with the known
 * quantile, from no value at all up to ten thousand.
 */
#include "base/PSquareQuantile.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kivo {
namespace {

double estimate(double quantile, const std::vector<double>& values) {
    PSquareQuantile estimator(quantile);
    for (const auto value : values)
        estimator.add(value);
    return estimator.getQuantile();
}

TEST(PSquareQuantile, ReproducesThePublishedExample) {
    EXPECT_NEAR(estimate(0.5, {0.02,  0.15,  0.74, 3.39, 0.83, 22.37, 10.15, 15.43, 38.62, 15.92,
                               34.60, 10.28, 1.47, 0.40, 0.05, 11.39, 0.27,  0.42,  0.09,  11.37}),
                4.44, 0.005);
}

TEST(PSquareQuantile, FindsQuantilesOfAShuffledRamp) {
    std::vector<double> values;
    // 10007 is prime, so the products modulo it give each of 0 to 10006 once, out of order, and
    // quantile q lies near q * 10007.
    for (int i = 0; i < 10007; ++i)
        values.push_back(i * 6185 % 10007);
    for (const double quantile : {0.1, 0.5, 0.95})
        EXPECT_NEAR(estimate(quantile, values), quantile * 10007, 30);
}

TEST(PSquareQuantile, PicksAmongItsFirstValues) {
    EXPECT_EQ(estimate(0.5, {}), 0);
    EXPECT_EQ(estimate(0.5, {7}), 7);
    EXPECT_EQ(estimate(0.1, {9, 3}), 9);
    // An even count gives one of the values, not the mean of 20 and 30.
    EXPECT_EQ(estimate(0.5, {10, 40, 20, 30}), 30);
    EXPECT_EQ(estimate(0.9, {10, 40, 20, 30}), 40);
}

} // namespace
} // namespace Kivo
