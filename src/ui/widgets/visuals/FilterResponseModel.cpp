#include "ui/widgets/visuals/FilterResponseModel.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Kivo {
namespace {

constexpr int size = FilterResponseModel::size;
constexpr int numPoints = FilterResponseModel::numPoints;

/// The level of a bin in dB, as the transform leaves it unscaled.
float decibelsOf(Complex bin) {
    const float re = bin.real() / float(size), im = bin.imag() / float(size);
    return 20.0f * std::log10(std::sqrt(re * re + im * im + std::numeric_limits<float>::min()));
}

struct Tables {
    Tables() : window(size), reference(numPoints) {
        // Flat over the first half, so the body of a response passes untouched; the falling half
        // of a Hann window then fades a long ring out instead of cutting it off.
        for (int i = 0; i < size; ++i)
            window[size_t(i)] = i < numPoints
                                    ? 1.0f
                                    : 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> *
                                                             float(i) / float(size - 1));
        std::vector<float> impulse(size, 0.0f);
        impulse[0] = window[0];
        std::vector<Complex> bins(size_t(RealFFT(size).getNumBins()));
        RealFFT(size).forward(impulse, bins);
        for (int k = 0; k < numPoints; ++k)
            reference[size_t(k)] = decibelsOf(bins[size_t(k)]);
    }

    std::vector<float> window, reference;
};

const Tables& tables() {
    static const Tables shared;
    return shared;
}

} // namespace

FilterResponseModel::FilterResponseModel(float rate)
    : spectrum(size_t(fft.getNumBins())), sampleRate(rate) {}

std::span<const float> FilterResponseModel::window() {
    return tables().window;
}

std::span<const float> FilterResponseModel::reference() {
    return tables().reference;
}

void FilterResponseModel::measure(std::span<float> response, std::span<float> gains) {
    const auto& shared = tables();
    for (int i = 0; i < size; ++i)
        response[size_t(i)] *= shared.window[size_t(i)];
    fft.forward(response.first(size_t(size)), spectrum);
    for (int k = 0; k < numPoints && k < int(gains.size()); ++k) {
        const float gain = decibelsOf(spectrum[size_t(k)]) - shared.reference[size_t(k)];
        gains[size_t(k)] = std::isfinite(gain) ? gain : floorDecibels;
    }
}

} // namespace Kivo
