/// One of a layer's two filter slots: it plays any filter type, for all voices. The audio thread
/// drives it; the type changes from other threads.
#pragma once

#include "dsp/core/CriticalRegion.h"
#include "dsp/filters/models/FilterModule.h"
#include "model/preset/FilterTypes.h"

#include <memory>

namespace Kivo {

/// A filter of this type with all its voices, ready to play at the reference rate.
std::unique_ptr<FilterModule> createFilter(FilterType type);

/// A slot holds the model in use and, after a change of type, the one that it replaced, which
/// is freed at the next change. Per voice: `noteOn`, then `tick` with the voice's settings before
/// each `process`.
class LayerFilter final : public IDSPModule {
public:
    LayerFilter();

    /// Every change of type builds a new model before the engine lock is taken, and the model
    /// that the change before it replaced is freed after the lock is left. A sounding voice
    /// starts from rest in the new model, with its controls, and once that has warmed up glides
    /// over to it from the old one, which plays on until the glide is over: a filter that jumped
    /// would click.
    void setType(FilterType type, CriticalRegion& engineLock);

    /// The voice's controls with all modulation applied.
    void tick(int voice, FilterSettings settings) {
        lastSettings[size_t(voice)] = settings;
        apply(*model, voice, settings);
        if (glides[size_t(voice)] > 0)
            apply(*outgoing, voice, settings);
    }

    void noteOn(int voice) override {
        model->noteOn(voice);
        glides[size_t(voice)] = 0;
    }
    void process(StereoBlock block, int voice) override;
    void reset() override;
    void setSampleRate(float rate) override;

    /// How long a voice takes to go over to a new type, after the new one has played unheard
    /// for long enough to have filled its state: a comb's line holds up to 15 ms.
    static constexpr float warmSeconds = 0.016f, glideSeconds = 0.01f;

private:
    using IDSPModule::tick;

    static void apply(FilterModule& filter, int voice, FilterSettings settings) {
        filter.setVoiceParameter(FilterModule::Param::cutoff, voice, settings.cutoff);
        filter.setVoiceParameter(FilterModule::Param::resonance, voice, settings.resonance);
        filter.setVoiceParameter(FilterModule::Param::drive, voice, settings.drive);
        filter.tick(voice);
    }
    /// Both models, the old one's share falling to nothing.
    void glide(StereoBlock block, int voice);
    int glideSamples() const;

    Relaxed<FilterType> current = FilterType::ecoLowPass24;
    std::unique_ptr<FilterModule> model, outgoing;
    std::array<FilterSettings, maxVoices> lastSettings{};
    std::array<int, maxVoices> glides{}; ///< samples left of each voice's glide
};

} // namespace Kivo
