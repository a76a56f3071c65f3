/// What the gate, the compressor and the limiter share: their meters and the laws of their
/// controls. The audio thread feeds the meters, and an editor switches them on and reads them.
#pragma once

#include "dsp/core/Maths.h"
#include "dsp/core/taps/ScopeFifo.h"
#include "dsp/core/taps/TapRoom.h"
#include "dsp/effects/inserts/InsertEffect.h"

#include <array>

namespace Kivo::fx {

struct DynamicsMeters {
    /// Both traces, in the order that their room is made in.
    std::array<ScopeFifo*, 2> taps() { return {&gain, &output}; }
    std::array<const ScopeFifo*, 2> taps() const { return {&gain, &output}; }

    /// Outside the engine lock: the room that the traces need to grow to a view's size.
    tapRoom::Rooms makeRoom() const { return tapRoom::make(taps()); }
    /// Under the engine lock, while the effect is in use: grows the traces, taking up `room`.
    void show(tapRoom::Rooms& room) { tapRoom::grow(taps(), room); }
    /// Under the engine lock, while the effect is out of use.
    void idle() { tapRoom::idle(taps()); }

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

/// An insert that always plays: switching it on and off only sizes its meters, whose room is made
/// outside the engine lock.
template <typename ParamEnum>
class MeteredInsertEffect : public InsertEffect<ParamEnum> {
public:
    EffectMemoryPtr makeMemory() const final { return tapRoom::makeMemory(meters.taps()); }
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) final {
        return tapRoom::grow(meters.taps(), std::move(memory));
    }
    EffectMemoryPtr releaseMemory() final {
        meters.idle();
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
