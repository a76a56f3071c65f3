/// Reads 16-bit audio at any speed: the inner loop of the sample player and of every grain.
/// Audio thread.
#pragma once

#include "dsp/core/Lanes.h"

#include <algorithm>
#include <cstdint>
#include <emmintrin.h>
#include <span>

namespace Kivo {

/// A position in frames as fixed point, which stays exact however long the sample is.
namespace FramePhase {
inline constexpr int fractionBits = 36;
inline constexpr int64_t one = int64_t(1) << fractionBits;

constexpr int64_t fromFrames(double frames) {
    return int64_t(frames * one);
}

constexpr int frameOf(int64_t phase) {
    return int(phase >> fractionBits);
}

/// The top of the fraction, as much as a float holds exactly.
inline constexpr int floatBits = 23;

constexpr float fractionOf(int64_t phase) {
    return float((phase & (one - 1)) >> (fractionBits - floatBits)) / (1 << floatBits);
}

/// A positive step that neither stands still nor overflows a phase.
constexpr int64_t stepOf(double framesPerSample) {
    constexpr double longestStep = 1 << 24;
    return std::max<int64_t>(1, fromFrames(std::min(framesPerSample, longestStep)));
}

/// How many positive steps begin less than `distance` away, but no more than `available`.
constexpr size_t stepsWithin(int64_t distance, int64_t step, size_t available) {
    return distance <= 0 ? 0 : std::min(available, size_t((distance - 1) / step + 1));
}
} // namespace FramePhase

/// Fills `output` with the audio at `phase`, `phase + step` and so on, scaled to -1..1. It reads
/// one frame before and two after each. `curve(before, from, to, after, fraction)` interpolates,
/// for floats and for `Lanes`.
template <typename Curve>
void readFrames(std::span<float> output, const int16_t* frames, int64_t phase, int64_t step,
                Curve curve) {
    using namespace FramePhase;
    constexpr float sampleScale = 0x1p-15f;

    if (step == one && phase % one == 0) {
        std::transform(frames + frameOf(phase), frames + frameOf(phase) + output.size(),
                       output.begin(), [](int16_t x) { return x * sampleScale; });
        return;
    }

    const auto nextPoints = [&] {
        const __m128i points = _mm_loadu_si64(frames + (phase >> fractionBits) - 1);
        phase += step;
        return points;
    };
    // A sample lands in the top half of its lane, which keeps the sign and scales it by 2^16.
    const auto firstFour = [](__m128i x) { return _mm_cvtepi32_ps(_mm_unpacklo_epi16({}, x)); };
    const auto lastFour = [](__m128i x) { return _mm_cvtepi32_ps(_mm_unpackhi_epi16({}, x)); };

    __m128i earlyPhases = _mm_set_epi64x(phase + step, phase);
    __m128i latePhases = _mm_add_epi64(earlyPhases, _mm_set1_epi64x(2 * step));
    const __m128i fourSteps = _mm_set1_epi64x(4 * step);

    size_t i = 0;
    for (; i + numLanes <= output.size(); i += numLanes) {
        // Four sets of four points, transposed into one set for each of the four samples' lanes.
        const __m128i p0 = nextPoints(), p1 = nextPoints(), p2 = nextPoints(), p3 = nextPoints();
        const __m128i early = _mm_unpacklo_epi16(p0, p1), late = _mm_unpacklo_epi16(p2, p3);
        const __m128i beforeFrom = _mm_unpacklo_epi32(early, late);
        const __m128i toAfter = _mm_unpackhi_epi32(early, late);

        const __m128 shifted =
            _mm_shuffle_ps(_mm_castsi128_ps(_mm_srli_epi64(earlyPhases, fractionBits - floatBits)),
                           _mm_castsi128_ps(_mm_srli_epi64(latePhases, fractionBits - floatBits)),
                           _MM_SHUFFLE(2, 0, 2, 0));
        const __m128i bits =
            _mm_and_si128(_mm_castps_si128(shifted), _mm_set1_epi32((1 << floatBits) - 1));
        const Lanes fractions = _mm_cvtepi32_ps(bits) * (1.0f / (1 << floatBits));
        earlyPhases = _mm_add_epi64(earlyPhases, fourSteps);
        latePhases = _mm_add_epi64(latePhases, fourSteps);

        const Lanes values = curve(firstFour(beforeFrom), lastFour(beforeFrom), firstFour(toAfter),
                                   lastFour(toAfter), fractions);
        storeLanes(&output[i], values * (sampleScale * 0x1p-16f));
    }

    for (; i < output.size(); ++i, phase += step) {
        const int16_t* at = frames + frameOf(phase);
        output[i] = sampleScale * curve(float(at[-1]), float(at[0]), float(at[1]), float(at[2]),
                                        fractionOf(phase));
    }
}

} // namespace Kivo
