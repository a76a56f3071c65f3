/*
 * Turns the oldest frames of the tap into decibels per frequency bin: overlapping read, window,
 * transform, then power. When too few frames are ready, `decibels` is left untouched.
 */
#include "dsp/core/taps/SpectrumFifo.h"

#include "dsp/core/FFT.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <limits>

namespace Kivo {

bool SpectrumFifo::readSpectrum(std::span<float, numBins> decibels, int hop) {
    alignas(16) std::array<float, windowSize> samples{};
    if (!readOverlapping(samples, hop))
        return false;

    using Window = juce::dsp::WindowingFunction<float>;
    // Built by the first call that gets this far, then shared by every tap.
    static const Window window(windowSize, Window::blackmanHarris);
    static const RealFFT fft(windowSize);

    // One more than is shown: the transform also yields the Nyquist bin, which the loop leaves
    // out.
    alignas(16) std::array<Complex, numBins + 1> bins;
    window.multiplyWithWindowingTable(samples.data(), samples.size());
    fft.forward(samples, bins);

    // Keeps the logarithm away from 0; an empty bin reads about -379 dB.
    constexpr float floorPower = std::numeric_limits<float>::min();
    for (size_t k = 0; k < decibels.size(); ++k)
        decibels[k] = 10.0f * std::log10(std::norm(bins[k] / float(windowSize)) + floorPower);
    return true;
}

} // namespace Kivo
