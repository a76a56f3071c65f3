/// One-pole glides that keep parameter changes from clicking. Audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"

namespace Kivo {

/// The usual share of the remaining distance covered per sample: a time constant of 3 ms.
inline constexpr float defaultGlideStep = 0.0075f;

/// A value that moves a fixed share of the way to its target with every step.
struct Smoother {
    float step = defaultGlideStep;
    float current = 0.0f;
    float target = 0.0f;

    /// Moves one step and returns the new value.
    float next() { return current += (target - current) * step; }
    void snap() { current = target; }
    void snapTo(float value) { current = target = value; }
};

/// A value that moves in a straight line to its next target, set once per control interval.
struct LinearRamp {
    float value = 0.0f, increment = 0.0f;

    /// Reaches `target` after 1 / `perSample` samples.
    void aim(float target, float perSample) { increment = (target - value) * perSample; }
    float next() { return value += increment; }
};

/// An effect's smoother. Once listed with `IEffect::setSmoothedParameters`, it keeps its glide
/// time at any sample rate and is snapped by `reset`.
struct SmoothedParam : Smoother {
    explicit SmoothedParam(float initial = 0.0f, float step44k = defaultGlideStep)
        : Smoother{step44k, initial, initial}, step44k(step44k) {}

    void setRateFactor(float rateFactor) { step = step44k * rateFactor; }

    float step44k; ///< the step at `referenceRate`
};

} // namespace Kivo
