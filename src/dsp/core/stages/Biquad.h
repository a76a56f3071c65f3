/// The second-order section of equalisers and formant filters, with the designs of the Audio EQ
/// Cookbook. Designs are for any thread; a section's state belongs to the audio thread.
#pragma once

#include <complex>

namespace Kivo {

/// Normalised so that a0 is 1. As constructed it passes its input.
struct BiquadCoefficients {
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

    static BiquadCoefficients normalised(double b0, double b1, double b2, double a0, double a1,
                                         double a2);

    /// The response at a frequency given as a share of the sample rate.
    std::complex<double> responseAt(double cyclesPerSample) const;
};

/// The designs at one frequency: `BiquadDesign::at(hz, rate).withQ(q).lowPass()`.
/// `amplitude` is the square root of the linear gain; see `amplitudeOf`.
class BiquadDesign {
public:
    explicit BiquadDesign(double radiansPerSample);
    static BiquadDesign at(double hz, double sampleRate);

    static double amplitudeOf(double decibels);

    // Three ways to give the width.
    BiquadDesign withQ(double q) const;
    BiquadDesign withBandwidth(double octaves) const;
    /// For shelves: 1 is the steepest slope without overshoot.
    BiquadDesign withSlope(double slope, double amplitude) const;

    BiquadCoefficients lowPass() const;
    BiquadCoefficients highPass() const;
    /// Unity gain at the centre.
    BiquadCoefficients bandPass() const;
    BiquadCoefficients notch() const;
    BiquadCoefficients allPass() const;
    BiquadCoefficients peak(double amplitude) const;
    BiquadCoefficients lowShelf(double amplitude) const;
    BiquadCoefficients highShelf(double amplitude) const;

    // The cookbook's terms, for variants of these designs.
    double omega, sine, cosine, alpha = 0.0;

private:
    BiquadDesign withAlpha(double newAlpha) const;
    BiquadCoefficients overResonator(double b0, double b1, double b2) const;
};

/// A section's memory in direct form I, which stays calm while the coefficients move. They are
/// kept apart because channels, voices and displays share them.
template <typename T = float>
struct BiquadState {
    T x1{}, x2{}, y1{}, y2{};

    T process(T x, const BiquadCoefficients& c) {
        const T y = x * c.b0 + x1 * c.b1 + x2 * c.b2 - y2 * c.a2 - y1 * c.a1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// A section with coefficients of its own, for a float or a `Stereo` frame.
template <typename T = float>
struct Biquad {
    BiquadCoefficients coefficients;
    BiquadState<T> state;

    void reset() { state = {}; }
    T process(T x) { return state.process(x, coefficients); }
};

} // namespace Kivo
