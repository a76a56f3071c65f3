/// The slow oscillators that sweep effects sample by sample. Audio thread.
#pragma once

#include <cmath>

namespace Kivo {

/// Brings a phase that is not negative back into 0..1.
constexpr float wrapPhase(float phase) {
    return phase - float(int(phase));
}

/// A phase in cycles; give it to one of the shapes below.
struct EffectLfo {
    float phase = 0.0f;
    float increment = 0.0f; ///< cycles per sample

    void setRate(float hz, float sampleRate) { increment = hz / sampleRate; }
    /// Moves one sample on and returns the new phase.
    float advance() { return phase = wrapPhase(phase + increment); }
    /// The phase of a second channel that runs `cycles` ahead.
    float ahead(float cycles) const { return wrapPhase(phase + cycles); }
};

/// 1 at both ends of the cycle and 0 in its middle.
inline float triangleShape(float phase) {
    return std::abs(2.0f * phase - 1.0f);
}

/// Two parabolas that stay within 6 % of sin(2 pi phase).
inline float parabolicSine(float phase) {
    const float x = 1.0f - 2.0f * phase;
    return 4.0f * x * (1.0f - std::abs(x));
}

/// A sine and a cosine for two multiplications a sample. Updating one from the other's new value
/// keeps the amplitude from drifting. The pair must not start at 0, 0.
struct QuadratureOscillator {
    float lead = 0.0f; ///< a quarter of a cycle ahead of `lag`
    float lag = 1.0f;
    float step = 0.0f; ///< radians per sample

    void advance() {
        lead -= lag * step;
        lag += lead * step;
    }
};

} // namespace Kivo
