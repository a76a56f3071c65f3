#include "dsp/generators/analog/BandLimitedImpulse.h"

#include "dsp/core/FFT.h"
#include "dsp/core/Maths.h"

#include <algorithm>
#include <vector>

namespace Kivo {
namespace {

constexpr int numTaps = BandLimitedImpulse::numTaps;
constexpr int numOffsets = BandLimitedImpulse::numOffsets;

/// Eight times the impulse, so that its cepstrum does not wrap around.
constexpr int transformSize = 8 * numTaps * numOffsets;

/// A sinc under a Blackman-Harris window, with a gain of 1 at DC. It is a little shorter than the
/// table, so that the minimum-phase version has died away by the last tap.
std::vector<float> windowedSinc() {
    constexpr int length = 28 * numOffsets;
    constexpr double cutoff = 0.99; // of the Nyquist frequency

    std::vector<float> kernel(transformSize);
    for (int i = 0; i <= length; ++i) {
        const double turn = 2.0 * std::numbers::pi * i / length;
        const double window = 0.35875 - 0.48829 * std::cos(turn) + 0.14128 * std::cos(2.0 * turn) -
                              0.01168 * std::cos(3.0 * turn);
        const double x = std::numbers::pi * cutoff * (i - length / 2) / numOffsets;
        const double sinc = x == 0.0 ? 1.0 : std::sin(x) / x;
        kernel[size_t(i)] = float(window * sinc * cutoff / numOffsets);
    }
    return kernel;
}

/// Keeps the magnitudes and moves the energy to the front, by folding the real cepstrum.
void makeMinimumPhase(std::vector<float>& signal) {
    constexpr float magnitudeFloor = 1e-7f;
    const RealFFT fft(transformSize);
    std::vector<Complex> bins(size_t(fft.getNumBins()));

    fft.forward(signal, bins);
    for (Complex& bin : bins)
        bin = std::log(std::max(std::abs(bin), magnitudeFloor)) / transformSize;
    fft.inverse(bins, signal);

    const auto middle = signal.begin() + transformSize / 2;
    std::for_each(signal.begin() + 1, middle, [](float& x) { x *= 2.0f; });
    std::fill(middle + 1, signal.end(), 0.0f);

    fft.forward(signal, bins);
    for (Complex& bin : bins)
        bin = std::exp(bin) / float(transformSize);
    fft.inverse(bins, signal);
}

} // namespace

const BandLimitedImpulse& BandLimitedImpulse::get() {
    static const BandLimitedImpulse shared;
    return shared;
}

BandLimitedImpulse::BandLimitedImpulse() {
    auto kernel = windowedSinc();
    makeMinimumPhase(kernel);

    for (size_t offset = 0; offset <= numOffsets; ++offset) {
        const auto tap = [&](size_t i) { return double(kernel[i * numOffsets + offset]); };
        double total = 0.0;
        for (size_t i = 0; i < numTaps; ++i)
            total += tap(i);

        double reached = 0.0;
        for (size_t i = 0; i < numTaps; ++i) {
            reached += tap(i);
            impulses[offset][i] = float(tap(i) / total);
            stepResidues[offset][i] = float(reached / total - 1.0);
        }
    }
}

void BandLimitedImpulse::add(const Table& table, float* __restrict destination, float height,
                             float age) {
    const float position = age * numOffsets;
    const int offset = std::min(int(position), numOffsets - 1);
    const float late = height * (position - float(offset));
    const float early = height - late;
    for (size_t i = 0; i < numTaps; ++i)
        destination[i] += early * table[size_t(offset)][i] + late * table[size_t(offset) + 1][i];
}

} // namespace Kivo
