/// The arithmetic that filters, generators, effects and their displays share. Any thread.
#pragma once

#include <cmath>
#include <numbers>

namespace Kivo {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float twoPi = 2.0f * pi;
inline constexpr float halfPi = 0.5f * pi;
inline constexpr float sqrt2 = std::numbers::sqrt2_v<float>;

// Ranges -----------------------------------------------------------------------------------------

/// Like `std::clamp`, but NaN gives `low`, so the result is always safe to index with.
constexpr float limit(float x, float low, float high) {
    x = x > low ? x : low;
    return x < high ? x : high;
}

constexpr float clamp01(float x) {
    return limit(x, 0.0f, 1.0f);
}

/// For floats that come from a file.
inline float finiteOrZero(float x) {
    return std::isfinite(x) ? x : 0.0f;
}

/// A controller value or a stored byte as a share of 127.
constexpr float fromMidi(int value) {
    return float(value) * (1.0f / 127.0f);
}

/// What is left without the whole part; it keeps the sign.
template <typename T>
T fractionalPart(T x) {
    return x - std::trunc(x);
}

template <typename T>
constexpr T squared(T x) {
    return x * x;
}

template <typename T>
constexpr T cubed(T x) {
    return x * x * x;
}

/// The place within a cycle, in [0, 1) also for a phase that is negative.
inline double wrapCycles(double phase) {
    const double fraction = phase - std::floor(phase);
    return fraction < 1.0 ? fraction : 0.0;
}

// Elementary functions ---------------------------------------------------------------------------
// These give the same bits on every machine, whatever its C library, and so do the presets.
// The powers cost ten times as much as the rest: in a sample loop, prefer an exponential.

float fastPowf(float base, float exponent);
float fastSinf(float radians);
float fastCosf(float radians);
float fastExpf(float x);
float fastExp2f(float x);
float fastLogf(float x);
double fastPow(double base, double exponent);
double fastSin(double radians);
double fastCos(double radians);

/// The sine for 0 to pi/2.
constexpr float polySin(float x) {
    const float u = x * x;
    return x * (1.0f +
                u * (-0.16666667f +
                     u * (0.008333332f + u * (-0.000198409f + u * (2.7526e-6f + u * -2.39e-8f)))));
}

/// The cosine for 0 to pi/2.
constexpr float polyCos(float x) {
    const float u = x * x;
    return 1.0f + u * (-0.5f + u * (0.04166664f +
                                    u * (-0.0013888397f + u * (2.47609e-5f + u * -2.605e-7f))));
}

/// The tangent to single precision, cheap enough to tune a filter every sample.
inline float tanApprox(float radians) {
    constexpr float largestReducible = 39000.0f;
    if (!(std::abs(radians) < largestReducible))
        return std::tan(radians);

    const int quadrant = int(radians * (2.0f / pi) + std::copysign(0.5f, radians));
    const float r = radians - float(quadrant) * halfPi;
    const float z = r * r;
    const float tail = (0.05344953f + 0.024299808f * z) + z * z * (0.00331985f + 0.009272458f * z);
    const float tangent = r + r * z * (0.33333185f + 0.133383f * z + z * z * tail);
    return (quadrant & 1) != 0 ? -1.0f / tangent : tangent;
}

// Levels, pitches and times ----------------------------------------------------------------------

inline float decibelsToGain(float decibels) {
    return fastExpf(decibels * (std::numbers::ln10_v<float> / 20.0f));
}

/// Silence gives minus infinity.
inline float gainToDecibels(float gain) {
    return 20.0f / std::numbers::ln10_v<float> * fastLogf(gain);
}

inline constexpr double concertPitchHz = 440.0;
inline constexpr float concertPitchNote = 69.0f;

inline float semitonesToRatio(float semitones) {
    return std::exp2(semitones * (1.0f / 12.0f));
}

inline float noteToHz(float note, float tuningHz = float(concertPitchHz)) {
    return tuningHz * semitonesToRatio(note - concertPitchNote);
}

/// The frequency of C0, where the ten-octave controls start.
inline constexpr float lowestCHz = 16.351599f;

/// A 0..1 control as a frequency from 16 Hz to 16.7 kHz.
inline float tenOctavesToHz(float value) {
    return lowestCHz * fastExp2f(10.0f * value);
}

/// The per-sample factor that brings a distance down to 1 % in the given time.
inline float decayCoefficient(float milliseconds, float sampleRate) {
    constexpr double lnOfOnePercent = -2.0 * std::numbers::ln10;
    return float(std::exp(1000.0 * lnOfOnePercent / (double(milliseconds) * sampleRate)));
}

// Interpolation ----------------------------------------------------------------------------------

template <typename T>
constexpr T interpolateLinear(T from, T to, float t) {
    return from + (to - from) * t;
}

/// The Catmull-Rom spline through four evenly spaced values, `t` of the way from `from` to `to`.
template <typename T, typename Fraction>
constexpr T interpolateCubic(T before, T from, T to, T after, Fraction t) {
    const T slope = (to - before) * 0.5f;
    const T cubic = (from - to) * 1.5f + (after - before) * 0.5f;
    const T square = before + slope - from - cubic;
    return from + ((cubic * t + square) * t + slope) * t;
}

/// Bends a 0..1 ramp and keeps its ends: 0 is straight, a positive bend starts slowly and a
/// negative one steeply. Any finite bend is valid; at 1 the middle lies at a third.
constexpr float bendRamp(float t, float bend) {
    return bend < 0.0f ? (1.0f - bend) * t / (1.0f - bend * t)
                       : 1.0f + (t - 1.0f) * (bend + 1.0f) / ((1.0f - t) * bend + 1.0f);
}

} // namespace Kivo
