/// The insert that changes nothing and feeds the oscilloscope, the vector scope and the spectrum.
/// Threads as `IEffect`.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/taps/SpectrumFifo.h"

#include <array>

namespace Kivo::fx {

class Analyzer final : public IEffect {
public:
    /// It has no parameters.
    void setParameter(ParamIndex, float) override {}
    float getParameter(ParamIndex) const override { return 0.0f; }

    void process(StereoBlock block) override {
        if (listening)
            for (auto* tap : taps())
                tap->push(block);
    }

    void restart(int numSamples) override {
        if (listening)
            for (auto* tap : taps())
                tap->pushSilence(numSamples);
    }

    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override {
        resizeTaps(ScopeFifo::viewSize);
        return memory;
    }
    EffectMemoryPtr releaseMemory() override {
        resizeTaps(ScopeFifo::idleSize);
        return nullptr;
    }

    ScopeFifo scopeTap, vectorTap;
    SpectrumFifo spectrumTap;
    Relaxed<bool> listening = false; ///< set while the views are showing

private:
    std::array<ScopeFifo*, 3> taps() { return {&scopeTap, &vectorTap, &spectrumTap}; }

    void resizeTaps(int frames) {
        for (auto* tap : taps())
            tap->setSize(frames);
    }
};

} // namespace Kivo::fx
