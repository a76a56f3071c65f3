/*
 * Answers the displays' questions by reading the playing modules directly. The queries check their
 * indices first and return an empty result when one is out of range. Those about an LFO, an
 * envelope or a step position then ask the engine for the layer's display voice and read the
 * module's state for it. `envelopeVoices` instead gathers all heard voices, and `envelopeShape`
 * needs no voice at all.
 */
#include "engine/sound/LiveReadout.h"

#include "engine/sound/SoundEngine.h"

namespace Kivo {

std::vector<LiveReadout::EnvelopeVoice> LiveReadout::envelopeVoices(int layer,
                                                                    LayerEnvelope which) const {
    std::vector<EnvelopeVoice> found;
    if (layer < 0 || layer >= numLayers)
        return found;
    const auto& playing = engine.layers[size_t(layer)];
    // Any value other than `amp` and `filter1` ends up at the second filter.
    const CModSource_DAHDSR& envelope = which == LayerEnvelope::amp ? playing.ampEnvelope
                                        : which == LayerEnvelope::filter1
                                            ? playing.filters[0].envelope
                                            : playing.filters[1].envelope;
    engine.forEachHeardVoice(layer, [&](int voice, float left, float right) {
        found.push_back({envelope.getStage(voice), envelope.getStageProgress(voice), left, right});
    });
    return found;
}

LiveReadout::EnvelopeShape LiveReadout::envelopeShape(int layer, LayerEnvelope which) const {
    if (layer < 0 || layer >= numLayers)
        return {};
    const auto& playing = engine.layers[size_t(layer)];
    const CModSource_DAHDSR& envelope = which == LayerEnvelope::amp ? playing.ampEnvelope
                                        : which == LayerEnvelope::filter1
                                            ? playing.filters[0].envelope
                                            : playing.filters[1].envelope;
    using Param = CModSource_DAHDSR::Param;
    // A time t of the module lasts t^3 of its time scale, 15 s.
    const auto cubed = [&](Param p) {
        // A parameter of 0.5 gives 0.125, which is 1.875 s.
        const float t = envelope.getParameter(p);
        return t * t * t;
    };
    // The sustain is a level and not a time, so it is not cubed.
    return {cubed(Param::attack), cubed(Param::decay), envelope.getParameter(Param::sustain),
            cubed(Param::release)};
}

std::optional<LiveReadout::LfoState> LiveReadout::layerLfo(int layer, int lfo) const {
    if (layer < 0 || layer >= numLayers || lfo < 0 || lfo >= LAY_PRESET::numLfos)
        return std::nullopt;
    const auto voice = engine.findDisplayVoice(layer);
    // Without a sounding voice there is no state, even if the shared slot is still running.
    if (!voice)
        return std::nullopt;
    const auto& playing = engine.layers[size_t(layer)];
    // Both conditions are needed, as in `tickVoiceModSources`: without an active arpeggiator, an
    // LFO with this trigger runs per voice, and the shared slot would show a state that is not
    // heard.
    const bool followsArpeggio =
        playing.record.lfos[size_t(lfo)].trigger == LfoTrigger::arpeggiator &&
        playing.activeArpeggiator() != nullptr;
    const int slot = followsArpeggio ? sharedVoice : *voice;
    // Read from the oscillator and not from `output`, so the value comes before the depth and
    // belongs to the chosen slot, whichever voice was ticked last.
    const auto& module = playing.modulators.lfos[size_t(lfo)].oscillator;
    return LfoState{slot, module.getVoicePhase(slot), module.getBipolarOutput(slot)};
}

std::optional<float> LiveReadout::envelopePosition(int layer, int envelope) const {
    if (layer < 0 || layer >= numLayers || envelope < 0 || envelope >= LAY_PRESET::numEnvelopes)
        return std::nullopt;
    const auto voice = engine.findDisplayVoice(layer);
    if (!voice)
        return std::nullopt;
    // The voice's own position, also for an envelope that joined the layer's at the start. An
    // envelope that the layer does not use is not ticked, so its position stands still.
    return engine.layers[size_t(layer)].modulators.envelopes[size_t(envelope)].getVoicePosition(
        *voice);
}

std::optional<float> LiveReadout::stepPosition(int layer, int stepModulator) const {
    if (layer < 0 || layer >= numLayers || stepModulator < 0 ||
        stepModulator >= LAY_PRESET::numStepModulators)
        return std::nullopt;
    const auto voice = engine.findDisplayVoice(layer);
    if (!voice)
        return std::nullopt;
    return engine.layers[size_t(layer)]
        .modulators.stepModulators[size_t(stepModulator)]
        .getVoicePosition(*voice);
}

std::optional<LiveReadout::OscillatorState> LiveReadout::oscillator(int layer, int slot) const {
    // `Voices::any` is let through here, unlike in the other queries, since a slot can be asked
    // about across all layers.
    if (slot < 0 || slot >= numOscillators || layer < Voices::any || layer >= numLayers)
        return std::nullopt;
    const auto& oscillator = engine.slots[slot];
    // The voice may be empty in a valid state: the slot is there but nothing sounds it. The
    // generators are a reference into the engine, not a copy.
    return OscillatorState{oscillator.generators, oscillator.getMultisample(),
                           engine.findDisplayVoice(layer, slot)};
}

// Defined here because the header knows `SoundEngine` by name only. The slot is not checked;
// `fedControls` does that before it calls.
FedControls& LiveReadout::fedControlsOf(int slot) const {
    return engine.slots.fedControls(slot);
}

} // namespace Kivo
