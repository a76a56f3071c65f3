/*
 * Turns a frequency and a width into the coefficients of a second-order section. A `BiquadDesign`
 * holds the sine and cosine of its frequency; the width methods return a copy with `alpha` set,
 * and the shape methods build their coefficients from that. `alpha` starts at 0, which leaves the
 * poles undamped, so a width has to be chosen before a shape.
 */
#include "dsp/core/stages/Biquad.h"

#include <cmath>
#include <numbers>

namespace Kivo {

BiquadCoefficients BiquadCoefficients::normalised(double b0, double b1, double b2, double a0,
                                                  double a1, double a2) {
    const double scale = 1.0 / a0;
    return {float(b0 * scale), float(b1 * scale), float(b2 * scale), float(a1 * scale),
            float(a2 * scale)};
}

std::complex<double> BiquadCoefficients::responseAt(double cyclesPerSample) const {
    // One sample of delay as a rotation: 1 at 0 Hz, -1 at half the sample rate.
    const auto delay = std::polar(1.0, -2.0 * std::numbers::pi * cyclesPerSample);
    const auto polynomial = [&](double c0, double c1, double c2) {
        return c0 + delay * (c1 + delay * c2);
    };
    return polynomial(b0, b1, b2) / polynomial(1.0, a1, a2);
}

// The sine and cosine read `omega`, which works because it is declared before them.
BiquadDesign::BiquadDesign(double radiansPerSample)
    : omega(radiansPerSample), sine(std::sin(omega)), cosine(std::cos(omega)) {}

BiquadDesign BiquadDesign::at(double hz, double sampleRate) {
    return BiquadDesign(2.0 * std::numbers::pi * hz / sampleRate);
}

double BiquadDesign::amplitudeOf(double decibels) {
    // 12 dB gives 10^0.3, about 2, whose square is the linear gain of about 4.
    return std::pow(10.0, decibels / 40.0);
}

BiquadDesign BiquadDesign::withAlpha(double newAlpha) const {
    auto design = *this;
    design.alpha = newAlpha;
    return design;
}

BiquadDesign BiquadDesign::withQ(double q) const {
    return withAlpha(sine / (2.0 * q));
}

BiquadDesign BiquadDesign::withBandwidth(double octaves) const {
    // omega / sine makes up for the squeezing of high frequencies in a digital filter. It needs a
    // sine other than zero, so a frequency above 0 and below half the rate.
    return withAlpha(sine * std::sinh(0.5 * std::numbers::ln2 * octaves * omega / sine));
}

BiquadDesign BiquadDesign::withSlope(double slope, double amplitude) const {
    // At slope 1 the amplitude drops out and alpha is 0.707 * sine, the same as a Q of 0.707.
    return withAlpha(0.5 * sine *
                     std::sqrt((amplitude + 1.0 / amplitude) * (1.0 / slope - 1.0) + 2.0));
}

BiquadCoefficients BiquadDesign::overResonator(double b0, double b1, double b2) const {
    return BiquadCoefficients::normalised(b0, b1, b2, 1.0 + alpha, -2.0 * cosine, 1.0 - alpha);
}

BiquadCoefficients BiquadDesign::lowPass() const {
    // At 0 Hz the zeros sum to 2 * gain and the poles to 2 - 2 * cosine, so the gain there is 1.
    const double gain = 1.0 - cosine;
    return overResonator(0.5 * gain, gain, 0.5 * gain);
}

BiquadCoefficients BiquadDesign::highPass() const {
    const double gain = 1.0 + cosine;
    return overResonator(0.5 * gain, -gain, 0.5 * gain);
}

BiquadCoefficients BiquadDesign::bandPass() const {
    return overResonator(alpha, 0.0, -alpha);
}

BiquadCoefficients BiquadDesign::notch() const {
    return overResonator(1.0, -2.0 * cosine, 1.0);
}

BiquadCoefficients BiquadDesign::allPass() const {
    // The denominator's coefficients in reverse order, so every frequency keeps its level and only
    // the phase turns.
    return overResonator(1.0 - alpha, -2.0 * cosine, 1.0 + alpha);
}

BiquadCoefficients BiquadDesign::peak(double amplitude) const {
    // Zeros widen as poles narrow, which gives amplitude squared at the centre. A cut with 1 /
    // amplitude swaps the two and exactly undoes the boost.
    const double zeroWidth = alpha * amplitude;
    return withAlpha(alpha / amplitude)
        .overResonator(1.0 + zeroWidth, -2.0 * cosine, 1.0 - zeroWidth);
}

BiquadCoefficients BiquadDesign::lowShelf(double amplitude) const {
    const double above = amplitude + 1.0, below = amplitude - 1.0;
    // The gain is amplitude squared at 0 Hz and 1 at half the rate: 4 and 1 for an amplitude of 2.
    const double beta = 2.0 * std::sqrt(amplitude) * alpha;
    const double zeros = above - below * cosine, poles = above + below * cosine;
    return BiquadCoefficients::normalised(
        amplitude * (zeros + beta), 2.0 * amplitude * (below - above * cosine),
        amplitude * (zeros - beta), poles + beta, -2.0 * (below + above * cosine), poles - beta);
}

BiquadCoefficients BiquadDesign::highShelf(double amplitude) const {
    // A low shelf with the spectrum turned end for end.
    auto mirrored = *this;
    // This moves the corner to the mirrored frequency. The sine is the same there, so `alpha`
    // still holds; flipping the signs of b1 and a1 then mirrors the response back.
    mirrored.cosine = -cosine;
    auto shelf = mirrored.lowShelf(amplitude);
    shelf.b1 = -shelf.b1;
    shelf.a1 = -shelf.a1;
    return shelf;
}

} // namespace Kivo
