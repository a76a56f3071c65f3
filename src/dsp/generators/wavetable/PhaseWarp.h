/// Reshapes a wavetable's cycle by changing the way its phase runs. Audio thread.
#pragma once

#include <span>

namespace Kivo {

/// A phase as a fraction of 2^23: exact in a float, and it wraps with a mask.
namespace FixedPhase {
inline constexpr int bits = 23;
inline constexpr int one = 1 << bits;
inline constexpr int mask = one - 1;

constexpr float toCycles(int phase) {
    return float(phase & mask) * (1.0f / one);
}
} // namespace FixedPhase

/// The amounts come straight from the controls and are limited here.
class PhaseWarp {
public:
    PhaseWarp(float bend, float formant, float remix, float mirror);

    bool isActive() const;

    /// Bend, formant, remix, then mirror. Phases stay in [0, 1).
    void apply(std::span<float> phases) const;

    /// A formant shift cuts the cycle short; this fades the samples just before the cut.
    void fadeCut(std::span<float> samples, std::span<const float> warpedPhases) const;

private:
    float bendWeight; ///< positive hurries through the start of the cycle, negative through its end
    float formant, remix, mirror;
    float formantSpeed = 1.0f;
};

} // namespace Kivo
