/// The vinylizer unit of an effect group: the vinyl simulator behind the effect interface, with the
/// memory of its wow held only while it is on. Threads as `IEffect`; the surface recordings are
/// handed over before it plays.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/effects/units/vinyl/VinylSimulator.h"

#include <memory>

namespace Kivo::fx {

class Vinylizer final : public Effect<libFX::VinylParam> {
public:
    Vinylizer() = default;

    /// The recordings belong to the caller and outlive the effect. Spans of different lengths play
    /// as long as the shorter; empty ones leave the slot as it was.
    void setNoiseSample(int slot, std::span<const int8_t> left, std::span<const int8_t> right);

    bool needsActivation() const override { return true; }
    /// The wow's lines, both channels one after the other: half a megabyte, emptied.
    EffectMemoryPtr makeMemory() const override;
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override;
    EffectMemoryPtr releaseMemory() override;
    void reset() override;
    void setSampleRate(float rate) override;
    void process(StereoBlock block) override;
    /// The surface hums and crackles between the notes, and sounds again after each edit of it.
    bool soundsByItself() const override { return true; }

private:
    void parameterChanged(Param name, float value) override;

    using WowLines = std::unique_ptr<float[]>;

    libFX::libFXVinylSimulator simulator;
    WowLines wowLines; ///< both channels, one after the other; only while active
    EffectMemoryPtr shell;
};

} // namespace Kivo::fx
