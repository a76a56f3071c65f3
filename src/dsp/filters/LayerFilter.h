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

/// Only the model in use exists, so a slot costs what that model's voices need and no more.
/// Per voice: `noteOn`, then `tick` with the voice's settings before each `process`.
class LayerFilter final : public IDSPModule {
public:
    LayerFilter();

    /// A new model is built before the engine lock is taken, and the old one freed after it is
    /// left. Sounding voices start from rest in a new model.
    void setType(FilterType type, CriticalRegion& engineLock);

    /// The voice's controls with all modulation applied.
    void tick(int voice, FilterSettings settings) {
        model->setVoiceParameter(FilterModule::Param::cutoff, voice, settings.cutoff);
        model->setVoiceParameter(FilterModule::Param::resonance, voice, settings.resonance);
        model->setVoiceParameter(FilterModule::Param::drive, voice, settings.drive);
        model->tick(voice);
    }

    void noteOn(int voice) override { model->noteOn(voice); }
    void process(StereoBlock block, int voice) override { model->process(block, voice); }
    void reset() override { model->reset(); }
    void setSampleRate(float rate) override;

private:
    using IDSPModule::tick;

    Relaxed<FilterType> current = FilterType::ecoLowPass24;
    std::unique_ptr<FilterModule> model;
};

} // namespace Kivo
