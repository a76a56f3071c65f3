/// The convolution reverb of an effect group: a recorded room, framed by a pre-delay, an input
/// width, a tone filter, two boost bands, an output width and a dry/wet mix. Threads as `IEffect`;
/// the response is handed over from another thread.
#pragma once

#include "dsp/core/Effect.h"

#include <memory>
#include <span>

namespace Kivo::fx {

enum class ImpulseParam {
    dry,
    wet,
    mix,
    preDelay, ///< seconds, 0..1
    lowCut,   ///< 0 keeps the lows
    highCut,  ///< 1 keeps the highs
    midBoost, ///< 0..1 is -24..24 dB at 500 Hz
    highBoost,
    width,      ///< 0.5 leaves the room as recorded, 0 makes it mono
    gain,       ///< of the room, 0..1 is -24..24 dB
    inputWidth, ///< 0 feeds the room the mono sum, 1 the stereo input
    count
};

/// Holds its state, and the response, only while active.
class Impulse final : public Effect<ImpulseParam> {
public:
    class Convolver;

    Impulse();
    ~Impulse() override;

    /// Takes a copy and cuts it up on the calling thread, which may be any but the audio thread;
    /// the blocks meanwhile pass as they are. Without samples the unit lets the sound pass.
    void setImpulse(std::span<const float> left, std::span<const float> right);

    bool needsActivation() const override { return true; }
    /// The signal path's buffers, a second of pre-delay among them.
    EffectMemoryPtr makeMemory() const override;
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override;
    /// Hands the response back with the buffers.
    EffectMemoryPtr releaseMemory() override;
    void reset() override;
    int getTailSamples() const override;
    void setMaxBlockSize(int frames) override;
    void setSampleRate(float rate) override;
    void process(StereoBlock block) override;

private:
    void parameterChanged(Param name, float value) override;
    void resizeEngine();

    using Engine = std::unique_ptr<Convolver>;

    Relaxed<int> leadingSilence = 0; ///< samples before the response first reaches -72 dB
    Engine engine;
    EffectMemoryPtr shell;
};

} // namespace Kivo::fx
