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

/// A slot holds the model in use and, for a while after a change of type, the one that it
/// replaced, and a change that comes meanwhile waits for its turn. Per voice: `noteOn`, then `tick`
/// with the voice's settings before each `process`; once per block, `advance`.
class LayerFilter final : public IDSPModule {
public:
    LayerFilter();

    /// Every change of type builds a new model before the engine lock is taken, and what an
    /// earlier change left behind is freed after the lock is left. A sounding voice starts from
    /// rest in the new model, with its controls, and once that has warmed up glides over to it from
    /// the old one, which plays on until the glide is over: a filter that jumped would click. A
    /// change asked for during a glide comes in when that glide is over, so that neither model
    /// still heard goes; a later one asked for meanwhile takes its place.
    void setType(FilterType type, CriticalRegion& engineLock);

    /// The voice's controls with all modulation applied.
    void tick(int voice, FilterSettings settings) {
        lastSettings[size_t(voice)] = settings;
        apply(*model, voice, settings);
        if (isGliding(voice))
            apply(*outgoing, voice, settings);
        if (waiting)
            apply(*waiting, voice, settings);
    }

    void noteOn(int voice) override {
        model->noteOn(voice);
        gliding[size_t(voice)] = false;
    }
    void process(StereoBlock block, int voice) override;
    /// After every voice's block: the glide goes on, and a change that waited for its end begins.
    void advance(int frames);
    /// While a change warms up, glides or waits, `advance` has work to do.
    bool isChanging() const { return changeLeft > 0 || waiting != nullptr; }
    /// `flag` is set, under the engine lock, whenever a change of type begins or waits, so that
    /// the owner need only call `advance` while some slot is changing.
    void reportChangesTo(bool& flag) { changesBegun = &flag; }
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
    bool isGliding(int voice) const { return changeLeft > 0 && gliding[size_t(voice)]; }
    /// The old model goes, the one in use becomes the old one and `next` comes in.
    void beginChange(std::unique_ptr<FilterModule>& next);
    /// Both models, the old one's share falling to nothing; `from` frames into the block.
    void glide(StereoBlock block, int voice, int from);
    int glideSamples() const;

    Relaxed<FilterType> current = FilterType::ecoLowPass24;
    std::unique_ptr<FilterModule> model, outgoing;
    /// A change that waits for the glide to end, and the old model that its start let go, which
    /// the next change frees: the audio thread frees nothing.
    std::unique_ptr<FilterModule> waiting, retired;
    std::array<FilterSettings, maxVoices> lastSettings{};
    bool* changesBegun = nullptr;
    int changeLeft = 0; ///< samples left of the warming and the glide, for every voice alike
    std::array<bool, maxVoices> gliding{}; ///< sounded in the old model; not since a note began
};

} // namespace Kivo
