/// The transfer curves that shape a source on its way along a modulation route. Pure functions.
#pragma once

#include <algorithm>
#include <cmath>

namespace Kivo {

/// `curve` is the number stored in a route: linear, soft, hard, ease and square, and then the same
/// five inverted. Any other number is linear. All but the inverted ones are odd-symmetric, so they
/// serve bipolar and unipolar sources alike.
inline float applyModulationCurve(int curve, float x) {
    enum Shape { linear, soft, hard, ease, square, numShapes };
    if (curve <= linear || curve >= 2 * numShapes)
        return x;
    if (curve >= numShapes)
        x = 1.0f - x;

    const auto signedSquare = [](float v) { return v * std::abs(v); };
    const auto smootherStep = [](float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); };

    switch (curve % numShapes) {
    case soft:
        return signedSquare(x);
    case hard:
        return std::max(0.0f, signedSquare(x - 1.0f) + 1.0f) +
               std::min(0.0f, signedSquare(x + 1.0f) - 1.0f);
    case ease:
        return x >= 0.0f ? smootherStep(x) : smootherStep(1.0f + x) - 1.0f;
    case square:
        return std::trunc(1.999f * std::clamp(x, -1.0f, 1.0f));
    default:
        return x;
    }
}

} // namespace Kivo
