/// The waveforms of an FM operator as sixteen harmonics in 16-bit fixed point. Any thread.
#pragma once

#include "model/FMPreset.h"

#include <cstdlib>

namespace Kivo {

struct FMHarmonics {
    static constexpr int size = FMOperatorPreset::numHarmonics;
    using Levels = std::array<float, size>;
    using Encoded = std::array<int16_t, size>;

    /// What an operator plays, unless its waveform is the sine or noise.
    static FMHarmonics of(const FMOperatorPreset& preset);

    /// Each harmonic is a pair of parabolas that stands in for -sin. Both of their factors carry
    /// the square root of its level, which is why there are two tables.
    float valueAt(uint16_t phase) const {
        constexpr int quarterCycle = 1 << 14;
        int32_t sum = 0;
        for (size_t i = 0; i < size; ++i) {
            const auto own = uint16_t(numbers[i] * phase);
            const auto ramp = int16_t(((own >> 1) & 0x7FFE) - quarterCycle);
            const auto peak = int16_t(quarterCycle - std::abs(ramp));
            sum += int16_t((ramp * amplitudes[i]) >> 16) * int16_t((peak * magnitudes[i]) >> 16);
        }
        return float(sum) * 0x1p-24f;
    }

    Encoded numbers{}; ///< multiples of the fundamental
    Encoded amplitudes{};
    Encoded magnitudes{};
};

/// Stores levels drawn by the user in all three tables of the record.
void setUserHarmonics(FMOperatorPreset& preset, const FMHarmonics::Levels& levels);

/// Harmonics 1 to 16 of a built-in waveform, for drawing: the largest is 1 or -1, and noise has
/// none.
FMHarmonics::Levels getWaveHarmonics(FMWaveform waveform);

} // namespace Kivo
