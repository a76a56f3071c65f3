/*
 * Renders small node lists with drawEnvelope into a table of 512 entries and compares the entries
 * with closed formulas or with a permitted range. Tests state only their nodes and the expected
 * values: one helper fills a fresh table and another reads it by position in the period. No state
 * is shared between tests.
 */
#include "model/CurveRenderer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Kivo;
using testing::Each;

namespace {

constexpr size_t tableSize = 512;

std::vector<float> render(const std::vector<EnvelopeNode>& nodes) {
    // The start value lies outside 0 to 1, so an entry that drawEnvelope leaves unwritten fails
    // the comparisons.
    std::vector<float> table(tableSize, -1.0f);
    drawEnvelope(nodes, table);
    return table;
}

float at(const std::vector<float>& table, double x) {
    // x is a fraction of the period and must stay below 1: 0.5 reads entry 256, but 1.0 would read
    // entry 512, one past the end.
    return table[static_cast<size_t>(x * tableSize)];
}

/// Evenly spaced points with one peak in the middle of the period.
std::vector<EnvelopeNode> peak(float shape) {
    return {{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 1, shape}, {0.75f, 0, 0}};
}

} // namespace

TEST(CurveRenderer, OnePointIsAConstantAndNoneIsZero) {
    EXPECT_THAT(render({}), Each(0.0f));
    for (const auto shape : {EnvelopeNode::smooth, EnvelopeNode::tight, EnvelopeNode::corner})
        EXPECT_THAT(render({{0.3f, 0.7f, shape}}), Each(testing::FloatNear(0.7f, 1e-6f))) << shape;
}

TEST(CurveRenderer, CornersAreJoinedByLinesRoundThePeriod) {
    const auto table = render({{0.25f, 0, 1}, {0.75f, 1, 1}});
    for (size_t i = 0; i < tableSize; ++i) {
        // Adding 0.75 is the same as subtracting the low corner's 0.25 round the period, but keeps
        // fmod's input positive. Entry 0 gives 0.75 and so 1 - |1.5 - 1| = 0.5, halfway down the
        // line that wraps from the peak to the next low.
        const auto sinceLow = std::fmod(static_cast<double>(i) / tableSize + 0.75, 1.0);
        ASSERT_NEAR(table[i], 1 - std::abs(2 * sinceLow - 1), 1e-6) << i;
    }
}

TEST(CurveRenderer, SmoothPointsGiveTheCubicBSpline) {
    // With even spacing the curve is the basis function itself, scaled to that spacing.
    const auto basis = [](double distance) {
        return distance < 1 ? (4 - 6 * distance * distance + 3 * std::pow(distance, 3)) / 6
                            : std::pow(2 - distance, 3) / 6;
    };
    // Four times the position counts in node spacings of 0.25, and subtracting 2 centres it on the
    // peak. Entry 256 has distance 0 and expects 4/6; entry 0 has distance 2 and expects 0.
    const auto table = render(peak(EnvelopeNode::smooth));
    for (size_t i = 0; i < tableSize; ++i)
        ASSERT_NEAR(table[i], basis(std::abs(4.0 * static_cast<double>(i) / tableSize - 2)), 1e-3)
            << i;
}

TEST(CurveRenderer, ShapePullsTheCurveToItsPoint) {
    // A smooth point only attracts the curve, which reaches 4/6 of the peak's height; a corner is
    // met exactly.
    EXPECT_NEAR(at(render(peak(EnvelopeNode::smooth)), 0.5), 2.0 / 3, 1e-3);
    EXPECT_NEAR(at(render(peak(EnvelopeNode::tight)), 0.5), 23.0 / 24, 1e-3);
    EXPECT_NEAR(at(render(peak(EnvelopeNode::corner)), 0.5), 1.0, 1e-3);
}

TEST(CurveRenderer, DamagedPointsStillGiveATableInRange) {
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    // In turn: no usable number at all, positions and levels far out of range, positions in
    // descending order, and a thousand points on one spot. A NaN entry in the table would fail
    // too, because it compares false with both limits.
    const std::vector<EnvelopeNode> cases[]{
        {{nan, nan, nan}},
        {{-1e30f, 5, 0}, {infinity, -5, 0.5f}, {1e30f, 0.5f, 7}},
        {{0.9f, 1, 0}, {0.5f, 0, 1}, {0.1f, 1, 0}},
        std::vector<EnvelopeNode>(1000, {0.5f, 0.5f, 0}),
    };
    for (const auto& nodes : cases)
        EXPECT_THAT(render(nodes), Each(testing::AllOf(testing::Ge(0.0f), testing::Le(1.0f))));
}
