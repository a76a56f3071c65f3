/// Plays a `BreakpointShape` without aliasing, optionally hard-synced to a silent master.
/// Audio thread.
#pragma once

#include "dsp/generators/analog/BandLimitedImpulse.h"
#include "dsp/generators/analog/BreakpointShape.h"

namespace Kivo {

/// The waveform is the sum of its jumps and slopes, taken by an integrator that leaks within about
/// one cycle: that bends the straight lines the way a capacitor would. Band-limiting costs only at
/// the corners.
class BreakpointOscillator {
public:
    struct Motion {
        double increment; ///< cycles of the master per sample, above 0
        double syncRatio; ///< cycles of the waveform per cycle of the master, 1 or more
        float morph;      ///< 0..1; taken up when a cycle begins
    };

    void start(const BreakpointShape& shape, double startPhase, float startMorph);

    /// Writes at most `maxSubBlock` samples.
    void render(std::span<float> output, const BreakpointShape& shape, Motion motion);

private:
    class Block;
    using Tail = std::array<float, BandLimitedImpulse::numTaps>;

    double phase = 0.0;
    double masterPhase = 0.0;
    double syncRatio = 0.0; ///< the ratio in force; 0 until the first block
    BreakpointShape::Line line;
    float morph = 0.0f;
    float level = 0.0f;

    // What recent corners still add to the samples to come.
    Tail jumpTail{}, slopeTail{};
};

} // namespace Kivo
