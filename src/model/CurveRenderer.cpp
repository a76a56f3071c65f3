#include "model/CurveRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kivo {
namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// The height at `x` of the line from `a` to `b`, kept between their two heights.
double interpolate(Point a, Point b, double x) {
    if (a.x == b.x)
        return a.y;
    const auto y = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
    return std::clamp(y, std::min(a.y, b.y), std::max(a.y, b.y));
}

/// The control points of a periodic uniform cubic B-spline. Repeating a point pulls the curve
/// towards it, and three copies make the curve touch it.
class ControlPoints {
public:
    ControlPoints(std::span<const EnvelopeNode> nodes, bool repeatByShape) {
        for (const auto& node : nodes) {
            const int extra = (node.z >= EnvelopeNode::tight) + (node.z == EnvelopeNode::corner);
            points.insert(points.end(), static_cast<std::size_t>(repeatByShape ? 1 + extra : 1),
                          node);
        }
    }

    int size() const { return static_cast<int>(points.size()); }

    /// Indexes outside the list continue into the neighbouring periods.
    EnvelopeNode operator[](int index) const {
        const int wrapped = (index % size() + size()) % size();
        auto node = points[static_cast<std::size_t>(wrapped)];
        node.x += static_cast<float>((index - wrapped) / size());
        return node;
    }

    /// Where the third point that passes `test` lies, walking from `start` in `direction`.
    int findThird(int start, int direction, bool (*test)(float x)) const {
        for (int index = start, found = 0;; index += direction)
            if (test((*this)[index].x) && ++found == 3)
                return index;
    }

    Point evaluate(double parameter) const {
        const auto segment = std::floor(parameter);
        const auto f = parameter - segment;
        const std::array weights{(1 - f) * (1 - f) * (1 - f), (3 * f - 6) * f * f + 4,
                                 ((3 - 3 * f) * f + 3) * f + 1, f * f * f};
        Point sum;
        auto index = static_cast<int>(segment);
        for (const auto weight : weights) {
            const auto node = (*this)[index++];
            sum.x += weight / 6 * node.x;
            sum.y += weight / 6 * node.y;
        }
        return sum;
    }

private:
    std::vector<EnvelopeNode> points;
};

/// Walks along the spline, which is not a function of x, to find its height at rising positions.
class SplineWalker {
public:
    SplineWalker(const ControlPoints& spline, double xTolerance)
        : controls(spline), tolerance(xTolerance),
          first(controls.findThird(controls.size() - 1, -1, [](float x) { return x <= 0.0f; })),
          last(controls.findThird(-3, 1, [](float x) { return x >= 1.0f; }) - 2), parameter(first) {
    }

    double heightAt(double x) {
        const auto y = search(x);
        step = std::abs(3 * step);
        return y;
    }

private:
    static constexpr int maxRounds = 999;
    static constexpr double farAway = 99.9; ///< the x of a bracket that is not found yet
    static constexpr double nearby = 10.0;

    /// Closes in on `x` from both sides, turning round with half the step on each overshoot.
    double search(double x) {
        Point below{-farAway, 0.0};
        Point above{farAway, 0.0};
        Point point;

        for (int round = 0; round < maxRounds; ++round) {
            point = controls.evaluate(parameter);
            if (below.x <= point.x && point.x <= x)
                below = point;
            if (x <= point.x && point.x <= above.x)
                above = point;

            const auto excess = point.x - x;
            if (excess >= 0 && excess <= tolerance && below.x >= -nearby && above.x <= nearby)
                return interpolate(below, above, x);

            if ((step > 0 && excess > 0) || (step < 0 && excess < 0))
                step *= -0.5;
            parameter = std::max(first, std::min(parameter + step, last));
        }
        return point.y;
    }

    const ControlPoints& controls;
    const double tolerance;
    const double first; ///< the range of the parameter that covers one period
    const double last;
    double parameter;
    double step = 0.01;
};

void drawSpline(const ControlPoints& controls, std::span<float> table) {
    constexpr double toleranceInSamples = 0.05;
    const auto size = static_cast<double>(table.size());

    SplineWalker walker(controls, toleranceInSamples / size);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<float>(walker.heightAt(static_cast<double>(i) / size));
}

/// Draws exact lines between neighbouring corners. Only as many control points are visited as the
/// curve has nodes, even when repeats make the list longer: stored sounds depend on that.
void drawStraightEdges(const ControlPoints& controls, int numNodes, std::span<float> table) {
    const auto size = static_cast<float>(table.size());
    const auto sampleAt = [size](float x) {
        return static_cast<std::size_t>(std::clamp(x * size, 0.0f, size));
    };

    for (int k = -1; k < numNodes; ++k) {
        const auto from = controls[k];
        const auto to = controls[k + 1];
        if (from.z != EnvelopeNode::corner || to.z != EnvelopeNode::corner)
            continue;

        for (auto i = sampleAt(from.x); i < sampleAt(to.x); ++i)
            table[i] = static_cast<float>(
                interpolate({from.x, from.y}, {to.x, to.y}, static_cast<double>(i) / size));
    }
}

} // namespace

EnvelopeNode sanitised(EnvelopeNode node) {
    for (auto* value : {&node.x, &node.y, &node.z})
        *value = std::isfinite(*value) ? std::clamp(*value, 0.0f, 1.0f) : 0.0f;
    return node;
}

void drawEnvelope(std::span<const EnvelopeNode> nodes, std::span<float> table) {
    std::ranges::fill(table, 0.0f);
    if (nodes.empty())
        return;

    std::vector<EnvelopeNode> checked(std::min(nodes.size(), maxEnvelopeNodes));
    std::ranges::transform(nodes.first(checked.size()), checked.begin(), sanitised);

    const bool curved = std::ranges::any_of(
        checked, [](const EnvelopeNode& node) { return node.z < EnvelopeNode::corner; });
    const ControlPoints controls(checked, curved);

    if (curved)
        drawSpline(controls, table);
    drawStraightEdges(controls, static_cast<int>(checked.size()), table);
}

} // namespace Kivo
