/// The waveforms of an FM operator as sixteen harmonics in 16-bit fixed point. Any thread.
#pragma once

#include "model/preset/FMPreset.h"

#include <emmintrin.h>

namespace Kivo {

struct FMHarmonics {
    static constexpr int size = FMOperatorPreset::numHarmonics;
    using Levels = std::array<float, size>;
    using Encoded = std::array<int16_t, size>;

    /// What an operator plays, unless its waveform is the sine or noise.
    static FMHarmonics of(const FMOperatorPreset& preset);

    /// Each harmonic is a ramp times a triangle: two parabolas that stand in for -sin. Both
    /// factors carry the square root of its level, which is why there are two tables.
    float valueAt(uint16_t phase) const {
        const __m128i phases = _mm_set1_epi16(int16_t(phase));
        const __m128i quarterCycle = _mm_set1_epi16(1 << 14);
        const auto termsFrom = [&](size_t first) {
            const auto eightOf = [&](const Encoded& table) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&table[first]));
            };
            const __m128i own = _mm_mullo_epi16(eightOf(numbers), phases);
            const __m128i halved = _mm_slli_epi16(_mm_srli_epi16(own, 2), 1);
            const __m128i ramp = _mm_sub_epi16(halved, quarterCycle);
            const __m128i peak =
                _mm_sub_epi16(quarterCycle, _mm_max_epi16(ramp, _mm_sub_epi16({}, ramp)));
            return _mm_madd_epi16(_mm_mulhi_epi16(ramp, eightOf(amplitudes)),
                                  _mm_mulhi_epi16(peak, eightOf(magnitudes)));
        };

        __m128i sum = _mm_add_epi32(termsFrom(0), termsFrom(size / 2));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
        return float(_mm_cvtsi128_si32(sum)) * 0x1p-24f;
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
