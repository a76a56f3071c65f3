/// What the gate, the compressor and the limiter share: their meters and the laws of their
/// controls. The audio thread feeds the meters, and an editor switches them on and reads them.
#pragma once

#include "dsp/core/Maths.h"
#include "dsp/core/taps/ScopeFifo.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

struct DynamicsMeters {
    /// Under the engine lock: `ScopeFifo::viewSize` while the effect is in use, else `idleSize`.
    void setSize(int frames) {
        gain.setSize(frames);
        output.setSize(frames);
    }

    void setSampleRate(float rate) { interval = ScopeFifo::meterInterval(rate); }

    /// One frame's readings.
    void push(float currentGain, Stereo frame) {
        if (enabled) {
            gain.pushPeak(interval, currentGain);
            output.pushPeak(interval, frame.peak());
        }
    }

    /// Keeps both traces moving while the effect is skipped.
    void pushIdle(float currentGain, int numFrames) {
        for (int i = 0; enabled && i < numFrames; ++i)
            push(currentGain, {});
    }

    Relaxed<bool> enabled = false;
    ScopeFifo gain, output;
    int interval = ScopeFifo::meterInterval(referenceRate); ///< frames per reading
};

/// An insert that always plays: switching it on and off only sizes its meters.
template <typename ParamEnum>
class MeteredInsertEffect : public InsertEffect<ParamEnum> {
public:
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) final {
        meters.setSize(ScopeFifo::viewSize);
        return memory;
    }
    EffectMemoryPtr releaseMemory() final {
        meters.setSize(ScopeFifo::idleSize);
        return nullptr;
    }

    DynamicsMeters meters;
};

/// A threshold control: -48 to 0 dB.
inline float thresholdToGain(float value) {
    return decibelsToGain(48.0f * (value - 1.0f));
}

/// A time control, 1 ms to 1.5 s, as the per-sample factor that falls to 1 % in that time.
inline float timeToCoefficient(float value, float sampleRate) {
    return decayCoefficient(1.0f + 1499.0f * cubed(clamp01(value)), sampleRate);
}

} // namespace Kivo::fx
