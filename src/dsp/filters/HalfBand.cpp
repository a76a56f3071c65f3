/*
 * Computes all-pass coefficients in closed form, without iterating towards a solution.
 * `designHalfBand` turns the transition width into an elliptic modulus and its nome, and
 * `halfBandCoefficient` derives each coefficient from two rapidly converging series in that nome.
 */
#include "dsp/filters/HalfBand.h"

#include <cmath>
#include <numbers>

namespace Kivo {
namespace {

/// Adds `term(j)` with the sign of (-1)^j from `first` on, until the terms no longer count.
double alternatingSeries(int first, auto term) {
    constexpr double negligible = 1e-100;
    double sum = 0.0;
    for (int j = first;; ++j) {
        const double next = term(j);
        sum += j % 2 == 0 ? next : -next;
        // Negated so that a NaN term also ends the loop. The exponents grow quadratically: at a
        // nome of 0.1 the numerator stops by j = 10, where the power is 1e-110.
        if (!(std::abs(next) > negligible))
            return sum;
    }
}

/// One pole of the elliptic prototype, from a quotient of theta series in the nome.
double halfBandCoefficient(int index, int order, double modulus, double nome) {
    const double angle = (index + 1) * std::numbers::pi / order;
    const double numerator = alternatingSeries(
        0, [&](int j) { return std::pow(nome, j * (j + 1)) * std::sin((2 * j + 1) * angle); });
    const double denominator = 0.5 + alternatingSeries(1, [&](int j) {
                                   return std::pow(nome, j * j) * std::cos(2 * j * angle);
                               });

    const double w = numerator * std::pow(nome, 0.25) / denominator;
    const double square = w * w;
    const double x =
        std::sqrt((1.0 - square / modulus) * (1.0 - square * modulus)) / (1.0 + square);
    return (1.0 - x) / (1.0 + x);
}

} // namespace

void designHalfBand(std::span<double> coefficients, double transition) {
    // The stop edge is the reciprocal of this tangent, so its square is the ratio of the two
    // edges.
    const double passEdge = std::tan((1.0 - 2.0 * transition) * std::numbers::pi / 4.0);
    const double modulus = passEdge * passEdge;
    const double root = std::pow(1.0 - modulus * modulus, 0.25);
    const double e = 0.5 * (1.0 - root) / (1.0 + root);
    const double e4 = e * e * e * e;
    const double nome = (((150.0 * e4 + 15.0) * e4 + 2.0) * e4 + 1.0) * e;

    const int count = int(coefficients.size());
    // The odd order 2 * count + 1 keeps each angle between 0 and a quarter turn: two coefficients
    // use pi/5 and 2 pi/5.
    for (int index = 0; index < count; ++index)
        coefficients[size_t(index)] = halfBandCoefficient(index, 2 * count + 1, modulus, nome);
}

} // namespace Kivo
