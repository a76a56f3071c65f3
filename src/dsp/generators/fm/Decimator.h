/// Halves a sample rate with a two-coefficient polyphase half-band filter. Construct it off the
/// audio thread, which then copies and runs it.
#pragma once

#include "dsp/filters/HalfBand.h"

#include <array>

namespace Kivo {

class Decimator {
public:
    /// See `designHalfBand`.
    explicit Decimator(double transition) {
        std::array<double, 2> coefficients;
        designHalfBand(coefficients, transition);
        oddCoefficient = float(coefficients[0]);
        evenCoefficient = float(coefficients[1]);
    }

    /// Writes over the first half of the signal, and returns that half.
    std::span<float> process(std::span<float> signal) {
        auto local = *this;
        const auto half = signal.first(signal.size() / 2);
        for (size_t i = 0; i < half.size(); ++i)
            half[i] = 0.5f * (local.odd.process(signal[2 * i + 1], local.oddCoefficient) +
                              local.even.process(signal[2 * i], local.evenCoefficient));
        *this = local;
        return half;
    }

private:
    float oddCoefficient, evenCoefficient;
    HalfBandSection<float> odd, even;
};

} // namespace Kivo
