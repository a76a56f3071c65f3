/// First-order filters for a float or a `Stereo` frame, and the level follower built like them.
/// Audio thread.
#pragma once

#include "dsp/core/Maths.h"

namespace Kivo {

/// The pole that puts a one-pole filter's corner at `hz`.
inline float poleForCorner(float hz, float sampleRate) {
    return fastExpf(-twoPi * hz / sampleRate);
}

/// 6 dB per octave. With its pole at 0, as it starts, the low-pass lets everything through.
template <typename T = float>
struct OnePole {
    float pole = 0.0f; ///< the share of the state that survives a sample
    T state{};

    void setCorner(float hz, float sampleRate) { pole = poleForCorner(hz, sampleRate); }
    void reset() { state = {}; }

    T lowPass(T x) { return state = state * pole + x * (1.0f - pole); }
    T highPass(T x) { return x - lowPass(x); }
};

/// Takes away the offset that a lopsided waveshaper leaves behind.
template <typename T = float>
class DcBlocker {
public:
    /// Passes everything until it is given a corner.
    DcBlocker() = default;
    DcBlocker(float hz, float sampleRate) { setCorner(hz, sampleRate); }

    void setCorner(float hz, float sampleRate) { offset.setCorner(hz, sampleRate); }
    void reset() { offset.reset(); }
    T process(T x) { return offset.highPass(x); }

private:
    OnePole<T> offset{.pole = 1.0f};
};

/// Follows a signal's magnitude with one speed upwards and another downwards.
struct PeakFollower {
    float attack = 0.0f;  ///< pole while rising; see `decayCoefficient`
    float release = 0.0f; ///< pole while falling
    float level = 0.0f;

    float process(float x) {
        const float magnitude = std::abs(x);
        return level = magnitude + (level - magnitude) * (level < magnitude ? attack : release);
    }
};

} // namespace Kivo
