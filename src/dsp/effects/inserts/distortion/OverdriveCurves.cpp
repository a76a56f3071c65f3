/*
 * Fills five tables of 2048 entries and reads them with linear interpolation. One table is a sine;
 * the other four run through seven knots by way of `shapePreserving`, which first picks a tangent
 * at each knot and then evaluates a cubic between neighbours. `get` builds the set once and
 * returns the same object from then on.
 */
#include "dsp/effects/inserts/distortion/OverdriveCurves.h"

#include "dsp/core/Maths.h"

#include <cmath>

namespace Kivo::fx {
namespace {

constexpr int knots = 7;
constexpr std::array<float, knots> knotAt{0, 512, 768, 1024, 1280, 1536, 2047};

using Knots = std::array<float, knots>;

/// A monotone piecewise cubic through the knots: it overshoots nowhere, so a monotone run stays
/// monotone and a turn stays where the knots put it.
OverdriveCurves::Curve shapePreserving(const Knots& y) {
    std::array<float, knots - 1> h{}, slope{};
    for (int i = 0; i + 1 < knots; ++i) {
        h[size_t(i)] = knotAt[size_t(i) + 1] - knotAt[size_t(i)];
        slope[size_t(i)] = (y[size_t(i) + 1] - y[size_t(i)]) / h[size_t(i)];
    }

    Knots d{};
    for (int i = 1; i + 1 < knots; ++i) {
        const float before = slope[size_t(i) - 1], after = slope[size_t(i)];
        // A turn or a flat stretch keeps the zero tangent, so the curve cannot pass beyond the
        // knot. In `folded` the slope changes sign at entry 512, which makes that knot the exact
        // peak.
        if (before * after <= 0.0f)
            continue;
        const float w1 = 2.0f * h[size_t(i)] + h[size_t(i) - 1];
        const float w2 = h[size_t(i)] + 2.0f * h[size_t(i) - 1];
        // A weighted harmonic mean leans towards the flatter neighbour, which is what keeps a
        // monotone run monotone; a plain average could overshoot.
        d[size_t(i)] = (w1 + w2) / (w1 / before + w2 / after);
    }
    const auto endSlope = [](float h0, float h1, float s0, float s1) {
        float end = ((2.0f * h0 + h1) * s0 - h0 * s1) / (h0 + h1);
        if (end * s0 <= 0.0f)
            end = 0.0f;
        else if (s0 * s1 < 0.0f && std::abs(end) > 3.0f * std::abs(s0))
            end = 3.0f * s0;
        return end;
    };
    d[0] = endSlope(h[0], h[1], slope[0], slope[1]);
    d[knots - 1] = endSlope(h[knots - 2], h[knots - 3], slope[knots - 2], slope[knots - 3]);

    OverdriveCurves::Curve curve{};
    int segment = 0;
    for (int j = 0; j < OverdriveCurves::size; ++j) {
        // The segment only moves forward and stops at the last one, so `s + 1` stays a valid knot.
        // Entry 512 still belongs to segment 0, at t = 1.
        while (segment + 2 < knots && float(j) > knotAt[size_t(segment) + 1])
            ++segment;
        const size_t s = size_t(segment);
        const float t = (float(j) - knotAt[s]) / h[s];
        const float t2 = t * t, t3 = t2 * t;
        curve[size_t(j)] = (2 * t3 - 3 * t2 + 1) * y[s] + (t3 - 2 * t2 + t) * h[s] * d[s] +
                           (-2 * t3 + 3 * t2) * y[s + 1] + (t3 - t2) * h[s] * d[s + 1];
    }
    return curve;
}

OverdriveCurves build() {
    OverdriveCurves curves;
    constexpr int ringingPeriods = 17;
    for (int j = 0; j < OverdriveCurves::size; ++j)
        curves.ringing[size_t(j)] =
            float(std::sin(2.0 * std::numbers::pi * ringingPeriods * j / OverdriveCurves::size));
    curves.soft = shapePreserving({-0.9996f, -0.9415f, -0.7259f, 0.0f, 0.7259f, 0.9415f, 0.9996f});
    curves.steep = shapePreserving({-1.0f, -0.9838f, -0.7305f, 0.0f, 0.7334f, 0.9840f, 1.0f});
    curves.gentle = shapePreserving({-1.0f, -0.8320f, -0.5431f, 0.0f, 0.5431f, 0.8320f, 1.0f});
    curves.folded =
        shapePreserving({-0.7283f, -0.5503f, -0.9813f, 0.0f, 0.9813f, 0.5503f, 0.7195f});
    return curves;
}

} // namespace

const OverdriveCurves& OverdriveCurves::get() {
    // The language runs this initialiser once even if several threads arrive together.
    static const OverdriveCurves curves = build();
    return curves;
}

float OverdriveCurves::lookUp(const Curve& curve, float input) {
    constexpr float last = float(size - 1);
    // Just under the last entry, so that `index + 1` is at most 2047. An input of 0.25 gives
    // position 1535.25: entry 1535 plus a quarter of the step to 1536.
    constexpr float highestPosition = 2046.9795f;
    const float shifted = input + 0.5f;
    // NaN goes to the first entry.
    const float position = !(shifted > 0.0f)    ? 0.0f
                           : shifted > 0.99999f ? highestPosition
                                                : shifted * last;
    const int index = int(position);
    return interpolateLinear(curve[size_t(index)], curve[size_t(index) + 1],
                             position - float(index));
}

} // namespace Kivo::fx
