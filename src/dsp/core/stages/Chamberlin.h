/// The classic two-integrator state-variable filter, for a float or a `Stereo` frame. Audio thread.
#pragma once

namespace Kivo {

/// All three responses are ready after each step, and with a damping of 1 they add up to about the
/// input. It is only stable well below the Nyquist frequency.
template <typename T = float>
struct Chamberlin {
    T low{}, band{}, high{};

    /// `tuning` is 2 sin(pi x cutoff / sample rate), `damping` 1 / Q.
    void process(T x, T tuning, float damping = 1.0f) {
        low += tuning * band;
        high = x - (band * damping + low);
        band += tuning * high;
    }
};

} // namespace Kivo
