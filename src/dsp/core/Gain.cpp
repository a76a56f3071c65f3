/*
 * Scales, mixes and measures sample buffers. Fixed gains run through plain loops with shortcuts
 * for silence and unity; moving gains share one glide, which replaces or adds to the output
 * according to the function passed in. Once a gain is near its target, the ramps hand over to the
 * fixed versions and return the target exactly, so a caller that feeds the result back in settles
 * there.
 */
#include "dsp/core/Gain.h"

#include "dsp/core/Lanes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Kivo {
namespace {

bool isNear(float a, float b) {
    return std::abs(a - b) < gainTolerance;
}

/// Sets output[i] to `combine(output[i], source[i] * gain)` along the glide. The distance to the
/// target shrinks geometrically, so four samples advance at once instead of waiting for each other.
template <typename Combine>
float glide(float* output, std::span<const float> source, float gain, float step, float target,
            Combine combine) {
    const float keep = 1.0f - step;
    const float keep2 = keep * keep;
    // Distances for four successive samples: from gain 1 to target 0 with step 0.5 they are 1,
    // 0.5, 0.25 and 0.125, and the next group is these times 0.0625.
    Lanes distance = (gain - target) * Lanes{1.0f, keep, keep2, keep2 * keep};

    size_t i = 0;
    for (; i + numLanes <= source.size(); i += numLanes) {
        const Lanes result =
            combine(loadLanes(output + i), loadLanes(&source[i]) * (target + distance));
        storeLanes(output + i, result);
        distance *= keep2 * keep2;
    }

    // Lane 0 already holds the distance for the next unprocessed sample, so the tail continues
    // without a jump.
    float remaining = distance[0];
    for (; i < source.size(); ++i) {
        output[i] = combine(output[i], source[i] * (target + remaining));
        remaining *= keep;
    }
    return target + remaining;
}

} // namespace

void applyGain(std::span<float> buffer, float gain) {
    if (gain < gainTolerance)
        std::ranges::fill(buffer, 0.0f);
    else if (!isNear(gain, 1.0f))
        for (float& sample : buffer)
            sample *= gain;
}

void addWithGain(std::span<float> destination, std::span<const float> source, float gain) {
    if (gain < gainTolerance)
        return;
    if (isNear(gain, 1.0f))
        gain = 1.0f;
    // The source sets the length, so the destination must be at least as long.
    for (size_t i = 0; i < source.size(); ++i)
        destination[i] += source[i] * gain;
}

float applyGainRamp(std::span<float> buffer, float gain, float step, float target) {
    if (!isNear(gain, target))
        return glide(buffer.data(), buffer, gain, step, target,
                     [](auto, auto scaled) { return scaled; });
    applyGain(buffer, target);
    return target;
}

float renderVoiceToOutput(std::span<float> destination, std::span<const float> source, float gain,
                          float step, float target) {
    if (!isNear(gain, target))
        return glide(destination.data(), source, gain, step, target, std::plus{});
    addWithGain(destination, source, target);
    return target;
}

float peakOf(std::span<const float> buffer) {
    Lanes peaks{};
    size_t i = 0;
    for (; i + numLanes <= buffer.size(); i += numLanes) {
        const Lanes samples = loadLanes(&buffer[i]);
        peaks = samples > peaks ? samples : peaks;
        // Testing the negated samples too finds the magnitude without an absolute value; an empty
        // buffer gives 0.
        peaks = -samples > peaks ? -samples : peaks;
    }

    float peak = std::max({peaks[0], peaks[1], peaks[2], peaks[3]});
    for (; i < buffer.size(); ++i)
        peak = std::max(peak, std::abs(buffer[i]));
    return peak;
}

} // namespace Kivo
