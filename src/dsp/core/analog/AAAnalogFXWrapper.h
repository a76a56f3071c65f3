/// Offers an analog-modelled core (see FX.h) as an effect. Threads as `IEffect`.
#pragma once

#include "dsp/core/IEffect.h"

namespace Kivo::fx {

/// A core with delay memory stays inactive, and holds none, until it is activated.
template <typename Core>
class AAAnalogFXWrapper final : public IEffect {
public:
    using Param = typename Core::Param;

    AAAnalogFXWrapper() {
        core.setSampleRate(sampleRate);
        core.loadDefaults();
        active = !core.hasBuffers();
    }

    /// The changed flag tells of the latest call alone.
    void setParameter(ParamIndex index, float value) override {
        changed = core.setParameter(index, value);
    }
    float getParameter(ParamIndex index) const override { return core.getParameter(index); }

    void process(StereoBlock block) override {
        if (active)
            core.process(block);
    }

    void restart(int numSamples) override {
        if (active)
            core.restart(numSamples);
    }

    void reset() override { core.reset(); }
    int getTailSamples() const override { return core.getTailSamples(); }

    bool needsActivation() const override { return core.hasBuffers(); }

    EffectMemoryPtr makeMemory() const override { return core.makeBuffers(); }

    /// A core that makes its buffers only under the lock makes them here, again each time. One
    /// without delay memory may be handed the room for its meters while it plays.
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override {
        if (shell)
            return memory;
        if (core.takeBuffers(memory, shell))
            active = true;
        else if (core.allocateBuffers())
            active = true;
        else
            deactivate();
        return memory;
    }

    EffectMemoryPtr releaseMemory() override {
        active = false;
        if (shell)
            return core.giveBackBuffers(shell);
        core.freeBuffers();
        return nullptr;
    }

    void setSampleRate(float rate) override {
        IEffect::setSampleRate(rate);
        core.setSampleRate(rate);
    }

    /// Displays read its meters and positions.
    Core core;

private:
    EffectMemoryPtr shell;
};

} // namespace Kivo::fx
