/// The insert that changes nothing and feeds the oscilloscope, the vector scope and the spectrum.
/// Threads as `IEffect`.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/taps/SpectrumFifo.h"
#include "dsp/core/taps/TapRoom.h"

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

    /// The room that the taps grow into for the views; the analyzer has no delay memory.
    EffectMemoryPtr makeMemory() const override { return tapRoom::makeMemory(taps()); }
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override {
        return tapRoom::grow(taps(), std::move(memory));
    }
    EffectMemoryPtr releaseMemory() override {
        tapRoom::idle(taps());
        return nullptr;
    }

    ScopeFifo scopeTap, vectorTap;
    SpectrumFifo spectrumTap;
    Relaxed<bool> listening = false; ///< set while the views are showing

private:
    std::array<ScopeFifo*, 3> taps() { return {&scopeTap, &vectorTap, &spectrumTap}; }
    std::array<const ScopeFifo*, 3> taps() const { return {&scopeTap, &vectorTap, &spectrumTap}; }
};

} // namespace Kivo::fx
