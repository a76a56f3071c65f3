/// Scaling and mixing whole buffers, at a fixed gain or along a glide. Audio thread.
#pragma once

#include <span>

namespace Kivo {

/// Gains this close (-84 dB) count as equal, so silence and unity cost no multiplications.
inline constexpr float gainTolerance = 1.0f / 16384.0f;

/// Scales in place. A gain below `gainTolerance`, and so any negative one, clears the buffer.
void applyGain(std::span<float> buffer, float gain);

/// Adds `source` times `gain` into `destination`; below `gainTolerance` it adds nothing.
void addWithGain(std::span<float> destination, std::span<const float> source, float gain);

/// Scales in place by a gain that starts at `gain` and, after each sample, moves `step` of the way
/// to `target`. Returns the gain reached, which is `target` itself once the glide has arrived.
float applyGainRamp(std::span<float> buffer, float gain, float step, float target);

/// Adds `source` into `destination` along the same glide, and returns the gain reached.
float renderVoiceToOutput(std::span<float> destination, std::span<const float> source, float gain,
                          float step, float target);

/// The largest magnitude in the buffer.
float peakOf(std::span<const float> buffer);

} // namespace Kivo
