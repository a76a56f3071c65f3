/// Fourier transforms of any power-of-two size. Construct them off the audio thread (the first of a
/// size makes the plans that the process then shares); transform from any number of threads.
#pragma once

#include <complex>
#include <span>

namespace Kivo {

using Complex = std::complex<float>;

struct FFTPlans;

/// Unnormalised: there and back multiplies by the size. Input and output must not overlap.
/// Buffers on a 16-byte boundary (any `std::vector`) take the fast path.
class RealFFT {
public:
    explicit RealFFT(int size);

    int getSize() const { return size; }
    /// From DC to the Nyquist frequency, each in a bin of its own.
    int getNumBins() const { return size / 2 + 1; }

    void forward(std::span<const float> samples, std::span<Complex> bins) const;
    /// Uses `bins` as work space and leaves them undefined.
    void inverse(std::span<Complex> bins, std::span<float> samples) const;

private:
    int size;
    const FFTPlans* plans;
};

/// The same for complex signals; both directions leave their input alone.
class ComplexFFT {
public:
    explicit ComplexFFT(int size);

    int getSize() const { return size; }

    void forward(std::span<const Complex> samples, std::span<Complex> bins) const;
    void inverse(std::span<const Complex> bins, std::span<Complex> samples) const;

private:
    int size;
    const FFTPlans* plans;
};

} // namespace Kivo
