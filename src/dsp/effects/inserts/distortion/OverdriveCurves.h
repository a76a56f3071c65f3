/// The five waveshaping curves of the insert "overdrive", built once per process on first use and
/// then read by any thread.
#pragma once

#include <array>

namespace Kivo::fx {

struct OverdriveCurves {
    static constexpr int size = 2048;
    using Curve = std::array<float, size>;

    /// Seventeen periods of a sine: the bright, ringing side of the second mode.
    Curve ringing;
    /// An odd soft curve: the other side of the second mode.
    Curve soft;
    /// A steep monotone clipper, for the filtered modes.
    Curve steep;
    /// A gentle monotone clipper, for the first mode's negative side.
    Curve gentle;
    /// An odd curve that folds back below full scale, for the first mode's positive side.
    Curve folded;

    /// Built on the first call, which should not be on the audio thread.
    static const OverdriveCurves& get();

    /// Reads a curve at an input from -0.5 to 0.5, saturating beyond.
    static float lookUp(const Curve& curve, float input);
};

} // namespace Kivo::fx
