/*
 * Moves a layer's LFOs, envelopes and step modulators on, and turns their outputs into modulation.
 * `rebuild` makes the routes and notes which sources are used; the ticks pass over the others.
 * `tickShared` moves the states kept under `sharedVoice`, which voices can join or follow, so it
 * has to run before the `tickVoice` calls of the same control tick. `tickVoice` moves one voice's
 * sources, then works out the functions, then writes the routes. The sources read their own speed
 * and depth modulation from that same table, so they see what an earlier pass wrote.
 */
#include "engine/sound/LayerModulators.h"

#include <tuple>

namespace Kivo {
namespace {

using LfoParam = CModSource_LFO::Param;

// Sets just the delay and the attack; the level that the fade reaches is applied in `tickFaded`.
void applyFade(CModSource_DAHDSR& envelope, const LfoEnvelope& record) {
    envelope.setParameterMidi(CModSource_DAHDSR::Param::delay, record.delay);
    envelope.setParameterMidi(CModSource_DAHDSR::Param::attack, record.attack);
}

/// Moves the fade on, and returns the knob with it and the modulation added.
float tickFaded(int8_t knob, CModSource_DAHDSR& envelope, const LfoEnvelope& fade, int voice,
                float offset) {
    envelope.tick(voice);
    const float faded = normalised(knob) + normalised(fade.level) * envelope.getOutput(voice);
    // The inner clamp comes first so that modulation acts on a value in range. With the knob at
    // 0.6, a level of 0.8 and the envelope at 1, the sum 1.4 becomes 1, and an offset of -0.3
    // gives 0.7; without that clamp it would still give 1.
    return clamp01(clamp01(faded) + offset);
}

// Stores the value in both forms: 0.25 goes in as 0.25 unipolar and -0.5 bipolar.
void setUnipolar(ParamBuffer1& source, float value) {
    source.set(value, 2.0f * value - 1.0f);
}

} // namespace

void LayerLfo::applySettings(const LFO_PRESET& record) {
    oscillator.setWaveform(record.shape, &record.userWave);
    // Every tick sets the rate anew, but the first note needs it to find its place in the cycle.
    oscillator.setParameterMidi(LfoParam::rate, record.speed);
    oscillator.setParameter(LfoParam::tempoSync, record.tempoSync);
    oscillator.setParameter(LfoParam::retrigger, float(record.trigger));
    oscillator.setParameterMidi(LfoParam::startPhase, record.startPhase);
    oscillator.setParameterMidi(LfoParam::steps, record.granularity);
    oscillator.setParameterMidi(LfoParam::smoothing, record.smoothing);
    applyFade(speedEnvelope, record.speedEnvelope);
    applyFade(depthEnvelope, record.depthEnvelope);
}

void LayerLfo::noteOn(int voice, double renderedSamples) {
    speedEnvelope.noteOn(voice);
    depthEnvelope.noteOn(voice);
    // Goes in before the note-on, so that the note starts from the present sample count. The
    // origin takes no voice number: it is one for the whole LFO.
    oscillator.setTimeOrigin(renderedSamples);
    oscillator.noteOn(voice);
}

void LayerLfo::tick(int voice, const LFO_PRESET& record, float speedOffset, float depthOffset) {
    // The rate is one setting for all voices, while each voice has its own fade and offset. It
    // must therefore be set right before this voice's tick, with no other voice's in between.
    oscillator.setParameter(LfoParam::rate, tickFaded(record.speed, speedEnvelope,
                                                      record.speedEnvelope, voice, speedOffset));
    oscillator.tick(voice);
    // There is one output per LFO, so whatever reads it for this voice must do so before the next
    // voice is ticked.
    output.setFromLfo(
        oscillator.getBipolarOutput(voice),
        tickFaded(record.depth, depthEnvelope, record.depthEnvelope, voice, depthOffset));
}

// Visits all envelopes first and then all step modulators. `sourceModules` relies on this order.
void LayerModulators::forEachShape(auto visit) {
    for (size_t i = 0; i < envelopes.size(); ++i)
        visit(envelopes[i], record.envelopes[i]);
    for (size_t i = 0; i < stepModulators.size(); ++i)
        visit(stepModulators[i], record.stepModulators[i]);
}

void LayerModulators::tickLfo(int index, int voice, const auto& modulation) {
    lfos[size_t(index)].tick(voice, record.lfos[size_t(index)],
                             modulation[forUnit(LayerDest::lfo1Speed, index)],
                             modulation[forUnit(LayerDest::lfo1Depth, index)]);
}

LayerModulators::LayerModulators(SoundContext& context, int layer)
    : context(context), layer(layer), record(context.preset.layers[size_t(layer)]) {
    for (auto& lfo : lfos) {
        context.framework.addModule(lfo.oscillator);
        context.framework.addModule(lfo.speedEnvelope);
        context.framework.addModule(lfo.depthEnvelope);
    }
    forEachShape([&](auto& module, const auto&) { context.framework.addModule(module); });
}

std::array<IDSPModule*, numLayerSources> LayerModulators::sourceModules() {
    std::array<IDSPModule*, numLayerSources> modules{&velocitySource, &keySource, &randomSource,
                                                     &alternateSource};
    // From here the order must be that of `LayerSource`: envelopes, step modulators, LFOs,
    // function results. The routes find a source by its place, so a swap would connect them to the
    // wrong modules, and the counts must fit in `numLayerSources`.
    auto next = modules.begin() + int(LayerSource::env1);
    forEachShape([&](auto& module, const auto&) { *next++ = &module; });
    // The output and not the oscillator, so that routes get the LFO with its depth applied.
    for (auto& lfo : lfos)
        *next++ = &lfo.output;
    for (auto& result : functionResults)
        *next++ = &result;
    return modules;
}

void LayerModulators::rebuild() {
    used = {};
    for (size_t i = 0; i < lfos.size(); ++i) {
        lfos[i].applySettings(record.lfos[i]);
        // An LFO that goes to volume or pan counts as used even without a route. This assigns the
        // flag, so it has to come before the two matrix rebuilds that are handed `used`.
        used.lfoUsed[i] = record.lfos[i].toVolume != 0 || record.lfos[i].toPan != 0;
    }

    const auto sources = sourceModules();
    rebuildLayerFuncMatrix(record.functions, sources, functions, used);
    // A function that is no longer active would otherwise leave its last result standing for the
    // routes that read it.
    for (size_t i = 0; i < functionResults.size(); ++i)
        if (!record.functions[i].isActive())
            functionResults[i].reset();

    // A destination that loses its last route is no longer written, so its old value has to be
    // zeroed. One that another route still reaches is left alone.
    rebuildWithoutResidue(routes, context.modulation, [&] {
        rebuildLayerModMatrix(layer, record.modSlots, sources, routes, used);
    });
}

// Starts the shared shapes, from which `startVoice` copies. The LFOs are not touched; those that
// follow the arpeggiator have their own restart.
void LayerModulators::startPhrase() {
    forEachShape([](auto& module, const auto&) { module.noteOn(sharedVoice); });
}

void LayerModulators::restartArpeggiatorLfos() {
    for (size_t i = 0; i < lfos.size(); ++i)
        if (record.lfos[i].trigger == LfoTrigger::arpeggiator)
            lfos[i].noteOn(sharedVoice, double(context.framework.getRenderedSamples()));
}

void LayerModulators::tickShared(bool arpeggiated) {
    if (arpeggiated)
        for (int i = 0; i < LAY_PRESET::numLfos; ++i)
            if (used.lfoUsed[size_t(i)])
                tickLfo(i, sharedVoice, context.modulation.layer(layer));

    // A step sequence's place is a function of the ticks, so it keeps time through a rest; an
    // envelope's moves by the point it heads to, so a rest waits until it stands.
    shapesStood = true;
    const float tempo = context.framework.getTempo();
    for (size_t i = 0; i < envelopes.size(); ++i) {
        if (!used.envUsed[i])
            continue;
        auto& envelope = envelopes[i];
        // Done on every tick, so that edits and tempo changes take hold. The voices' ticks set no
        // shape and depend on this one.
        envelope.setShape(record.envelopes[i], tempo);
        const auto state = [&envelope] {
            return std::tuple(envelope.getVoicePosition(sharedVoice),
                              envelope.getOutput(sharedVoice),
                              envelope.getBipolarOutput(sharedVoice));
        };
        const auto before = state();
        envelope.tick(sharedVoice);
        // One envelope that moved is enough to make this false for the whole tick; with no
        // envelope in use it stays true.
        shapesStood = shapesStood && before == state();
    }
    for (size_t i = 0; i < stepModulators.size(); ++i) {
        if (used.stepUsed[i]) {
            stepModulators[i].setShape(record.stepModulators[i], tempo);
            stepModulators[i].tick(sharedVoice);
        }
    }
}

void LayerModulators::startLfos(int voice) {
    for (auto& lfo : lfos)
        lfo.noteOn(voice, double(context.framework.getRenderedSamples()));
}

void LayerModulators::startVoice(int voice) {
    forEachShape([&](auto& module, const auto& shape) {
        // A shape that does not retrigger takes over the shared state as it stands, and from then
        // on is ticked under the voice's own number.
        if (shape.retrigger == 1)
            module.noteOn(voice);
        else
            module.copyVoiceState(sharedVoice, voice);
    });
    startLfos(voice);
}

// Restarts every shape, whatever its `retrigger` says, so even one that had joined the layer's
// starts over.
void LayerModulators::retriggerVoice(int voice) {
    forEachShape([&](auto& module, const auto&) { module.noteOn(voice); });
    startLfos(voice);
}

void LayerModulators::releaseVoice(int voice) {
    // Step modulators and LFOs get no note-off; they run on through the release.
    for (auto& envelope : envelopes)
        envelope.noteOff(voice);
}

void LayerModulators::tickVoice(const MoraVoice& voice, float random, float alternate,
                                bool arpeggiated) {
    // Comes before the early return, because an LFO can be in use for volume or pan without any
    // route.
    tickVoiceModSources(voice.number, arpeggiated);
    if (routes.routes().empty() && functions.size() == 0)
        return;

    setUnipolar(velocitySource, voice.normalisedVelocity);
    setUnipolar(keySource, fromMidi(voice.note));
    setUnipolar(randomSource, random);
    setUnipolar(alternateSource, alternate);
    // The functions go first because their results are sources of the routes; the other way round,
    // the routes would read old results.
    functions.process(voice.number);
    routes.process(voice.number, context.modulation);
}

void LayerModulators::tickVoiceModSources(int voice, bool arpeggiated) {
    using enum LayerDest;
    const VoiceModulation modulation(context.modulation, layer, voice);

    for (int i = 0; i < LAY_PRESET::numEnvelopes; ++i) {
        if (!used.envUsed[size_t(i)])
            continue;
        using Offset = CModSource_MultistageEnvelope::VoiceParam;
        auto& envelope = envelopes[size_t(i)];
        envelope.setVoiceParameter(Offset::speed, voice, modulation[forUnit(env1Speed, i)]);
        envelope.setVoiceParameter(Offset::depth, voice, modulation[forUnit(env1Depth, i)]);
        envelope.tick(voice);
    }

    for (int i = 0; i < LAY_PRESET::numStepModulators; ++i) {
        if (!used.stepUsed[size_t(i)])
            continue;
        using Offset = CModSource_StepSequencer::VoiceParam;
        auto& steps = stepModulators[size_t(i)];
        steps.setVoiceParameter(Offset::speed, voice, modulation[forUnit(step1Speed, i)]);
        steps.setVoiceParameter(Offset::depth, voice, modulation[forUnit(step1Depth, i)]);
        steps.setVoiceParameter(Offset::glide, voice, modulation[forUnit(step1Contour, i)]);
        steps.tick(voice);
    }

    for (int i = 0; i < LAY_PRESET::numLfos; ++i) {
        if (!used.lfoUsed[size_t(i)])
            continue;
        // An LFO that follows the arpeggiator is not ticked for the voice, so its output keeps the
        // value that `tickShared` left there, and all voices read the same one. The other LFOs
        // overwrite that value with their own.
        const bool followsLayer =
            arpeggiated && record.lfos[size_t(i)].trigger == LfoTrigger::arpeggiator;
        if (!followsLayer)
            tickLfo(i, voice, modulation);
    }
}

} // namespace Kivo
