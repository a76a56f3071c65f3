#include "engine/effects/FXGroup.h"

#include "dsp/effects/units/gate/TranceGate.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"

#include <algorithm>
#include <utility>

using namespace Kivo;
using LfoParam = CModSource_LFO::Param;

FXGroup::FXGroup(const FXGroupSetup& setup)
    : effects(setup), group(setup.group), preset(setup.preset), modulation(setup.modulation) {
    for (size_t i = 0; i < lfos.size(); ++i)
        startsAfresh[i] = lfos[i].startsAfreshAtNoteOn();
}

void FXGroup::tick(float tempo, double renderedSamples, bool nothingPlays) {
    freeRunning = false;
    if (preset.chain.properties.bypass)
        return;

    const bool heard = preset.properties.enabled != 0;
    const bool duckerRests = nothingPlays && (!heard || !preset.chain.ducker.enabled);
    const bool lfosRest = nothingPlays && (!heard || routes.routes().empty());
    duckerRested = duckerRests;
    if (duckerRests)
        effects.updateGateTransport(tempo);
    else
        effects.updateTransport(tempo);
    bool ran = false;
    lastClock = renderedSamples;
    for (int i = 0; i < FX_GROUP_PRESET::numLfos; ++i) {
        // A note-on finds the cycle's place from the time and the rate; an LFO that rests reads
        // neither before then, so the next note-on sets them as this tick would have. The rate is
        // still taken here: an edit made between this tick and that note-on must reach the LFO
        // only at the tick after it, as it does when the LFO does not rest. Its phase and fade
        // still move, for an edit that ends the rest without a note: a shape turned random, a
        // first route, the group switched on.
        const bool rests = lfosRest && startsAfresh[size_t(i)];
        clockPending[size_t(i)] = rests;
        restingRate[size_t(i)] = lfoRate(i);
        if (rests) {
            auto& lfo = lfos[size_t(i)];
            lfo.setParameter(LfoParam::rate, restingRate[size_t(i)]);
            lfo.tickClock(sharedVoice);
            continue;
        }
        setLfoClock(i, renderedSamples, restingRate[size_t(i)]);
        tickLfo(i);
        ran = true;
    }
    freeRunning = ran;

    if (heard) {
        routes.process(sharedVoice, modulation);
        effects.updateParameters();
    }
}

bool FXGroup::restsWholly() const {
    // The mixer runs a group's chain while the group is on, bypassed or not; the main one's
    // unless it is bypassed.
    const bool bypassed = preset.chain.properties.bypass != 0;
    const bool chainRuns = group == mainFxGroup ? !bypassed : preset.properties.enabled != 0;
    if (chainRuns && !effects.isAsleep())
        return false;
    if (bypassed)
        return true;
    if (freeRunning || !duckerRested)
        return false;
    if (preset.chain.tranceGate.enabled != 0)
        if (const auto* gate = effects.effect<TranceGate>(OSHelpers::FX::FXId::tranceGate);
            gate != nullptr && !gate->keepsTimeInClosedForm())
            return false;
    return std::ranges::all_of(
        lfos, [](const CModSource_LFO& lfo) { return lfo.keepsTimeInClosedForm(sharedVoice); });
}

void FXGroup::catchUpRest(double renderedSamples) {
    if (preset.chain.properties.bypass)
        return;
    lastClock = renderedSamples;
    for (auto& lfo : lfos)
        lfo.catchUp(sharedVoice);
    if (auto* gate = effects.effect<TranceGate>(OSHelpers::FX::FXId::tranceGate))
        gate->catchUp();
}

float FXGroup::lfoRate(int index) const {
    const auto values = modulation.group(group);
    return laws::unipolar(preset.lfos[size_t(index)].speed,
                          values[forUnit(GroupDest::lfo1Speed, index)]);
}

void FXGroup::setLfoClock(int index, double renderedSamples, float rate) {
    auto& lfo = lfos[size_t(index)];
    lfo.setTimeOrigin(renderedSamples);
    lfo.setParameter(LfoParam::rate, rate);
}

void FXGroup::tickLfo(int index) {
    const auto& stored = preset.lfos[size_t(index)];
    const auto values = modulation.group(group);
    const float depth = laws::unipolar(stored.depth, values[forUnit(GroupDest::lfo1Depth, index)]);

    auto& lfo = lfos[size_t(index)];
    lfo.tick(sharedVoice);
    sources[size_t(index)].setFromLfo(lfo.getBipolarOutput(sharedVoice), depth);
}

void FXGroup::trigger() {
    effects.triggerChain();
    for (int i = 0; i < FX_GROUP_PRESET::numLfos; ++i) {
        if (std::exchange(clockPending[size_t(i)], false))
            setLfoClock(i, lastClock, restingRate[size_t(i)]);
        lfos[size_t(i)].noteOn(sharedVoice);
    }
}

void FXGroup::updateLfos() {
    for (size_t i = 0; i < lfos.size(); ++i) {
        const auto& stored = preset.lfos[i];
        auto& lfo = lfos[i];
        lfo.setWaveform(stored.shape);
        startsAfresh[i] = lfo.startsAfreshAtNoteOn();
        lfo.setParameter(LfoParam::tempoSync, stored.sync);
        lfo.setParameter(LfoParam::retrigger, stored.trigger);
        lfo.setParameter(LfoParam::startPhase, clamp01(fromMidi(stored.offset)));
        lfo.setParameter(LfoParam::steps, clamp01(fromMidi(stored.granular)));
        lfo.setParameter(LfoParam::smoothing, clamp01(fromMidi(stored.smooth)));
    }
}

void FXGroup::rebuildModulation() {
    routes.clear();
    for (auto& slot : preset.modSlots) {
        if (!slot.isActive())
            continue;

        const int source = findModSource(slot.source.view());
        const int destination = findFxGroupModDest(group, slot.destination.view());
        if (source < 0 || destination < 0)
            slot = {};
        else
            routes.addRoute({&sources[size_t(source)], slot.bipolar != 0}, int(slot.curve),
                            destination, fromMidi(slot.amount));
    }
}
