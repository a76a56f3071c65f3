/*
 * Decides what one layer plays, and runs its filters, drive and envelopes for each voice. The
 * commit methods derive the oscillator slots, the filter types and the key range from the preset,
 * while the queries read the preset anew on each call. `chooseSlots` picks from the list that
 * `updateActivity` left. Starting, retriggering and releasing a voice go to the modules by voice
 * number, and the layer's modulators are told last.
 */
#include "engine/sound/Layer.h"

#include "dsp/core/Random.h"
#include "model/tables/Scales.h"

namespace Kivo {
namespace {

using EnvelopeParam = CModSource_DAHDSR::Param;

/// Only a layer that starts with the key takes the section's attack.
void applyEnvelope(CModSource_DAHDSR& envelope, const auto& knobs,
                   const SectionModifiers::Envelope& section, bool startsWithKey) {
    envelope.setParameter(EnvelopeParam::attack,
                          startsWithKey ? section.attack(knobs.attack) : normalised(knobs.attack));
    // The section has no say over the hold, so the knob goes in as it is.
    envelope.setParameter(EnvelopeParam::hold, normalised(knobs.hold));
    envelope.setParameter(EnvelopeParam::decay, section.decay(knobs.decay));
    envelope.setParameter(EnvelopeParam::sustain, section.sustain(knobs.sustain));
    envelope.setParameter(EnvelopeParam::release, section.release(knobs.release));
}

} // namespace

Layer::Layer(SoundContext& context, int index)
    : index(index), record(context.preset.layers[size_t(index)]),
      keys(context.framework.channel(index)), modulators(context, index), context(context),
      features(context.preset.featureMatrix[size_t(index)]) {
    for (auto& filter : filters)
        context.framework.addModule(filter.module);
    context.framework.addModule(distortion);
    for (auto* envelope : {&filters[0].envelope, &filters[1].envelope, &ampEnvelope}) {
        // Set once here, because `applyEnvelope` leaves the release curve alone.
        envelope->setParameter(EnvelopeParam::releaseCurve, 1.0f);
        context.framework.addModule(*envelope);
    }
}

const ARP_PRESET* Layer::activeArpeggiator() const {
    // The preset's arpeggiator wins even when the layer has `arpeggiatorOff` set; that switch
    // holds back the layer's own.
    if (context.preset.arp.enabled)
        return &context.preset.arp;
    return record.arp.enabled && !features.arpeggiatorOff ? &record.arp : nullptr;
}

const PORTAMENTO_PRESET* Layer::activePortamento() const {
    // Tested before both portamento switches, so a sequence rules out the glide whether it comes
    // from the preset or the layer.
    if (const auto* arp = activeArpeggiator(); arp && arp->mode == ArpMode::sequence)
        return nullptr;
    if (context.preset.portamento.enabled)
        return &context.preset.portamento;
    return record.portamento.enabled ? &record.portamento : nullptr;
}

std::optional<int> Layer::fxGroup() const {
    const int group = record.properties.fxGroup;
    return group >= 0 && group < mainFxGroup ? std::optional(group) : std::nullopt;
}

bool Layer::passesProbability() const {
    // A draw of 0..1 becomes a whole number of 0..99. Without modulation, a probability of 100
    // therefore always passes, 0 never does, and 25 passes for the draws 0..24.
    const int percent = int(SharedRandom().nextUnipolar() * 99.9f);
    const float modulation = context.modulation.layer(index)[LayerDest::probability];
    return percent < record.properties.probability + wholeSteps(modulation, fullRangeSteps);
}

int Layer::scaled(int note, ScaleMode kind) const {
    const auto& scale = context.instance.scale;
    const bool applies = scale.mode == kind || scale.mode == ScaleMode::playedAndArpeggiated;
    return applies && !record.properties.ignoreScale ? OSHelpers::quantizeToScale(note, scale)
                                                     : note;
}

void Layer::updateActivity(const OscillatorSlots& oscillators) {
    bool active = false;
    slots = {};
    // A disabled layer skips the loop, and so ends up inactive with no slots.
    for (int slot = 0; record.properties.enabled && slot < numOscillators; ++slot) {
        if (!record.sources.plays[size_t(slot)] || !oscillators[slot].isLoaded())
            continue;
        active = true;
        // A slot that is off still makes the layer active, but is not listed. A layer can thus be
        // active while `chooseSlots` returns nothing.
        if (!context.preset.oscillatorMatrix[size_t(slot)].off)
            slots.add(slot);
    }
    record.properties.active = active;
}

void Layer::updateFilters() {
    for (size_t i = 0; i < filters.size(); ++i)
        filters[i].module.setType(record.filters[i].type, context.framework.getCriticalRegion());
}

void Layer::updateKeyRange() {
    // Keeps a stored zone number that is out of range from indexing past the zones.
    const int place = std::clamp<int>(record.keyZone, 0, KEYZONE_PRESET::maxZones - 1);
    const auto& zone = context.preset.keyZones.zones[size_t(place)];
    keys.keyRange =
        zone.enabled ? MidiChannel::Range{zone.low, zone.high} : MidiChannel::Range{-1, -1};
}

void Layer::applyControls(const SectionModifiers& sections) {
    const bool startsWithKey = triggersOn(TriggerMode::noteOn);
    distortion.setParameter(CFilter_Distortion::Param::amount, sections.drive(record.amp.drive));
    applyEnvelope(ampEnvelope, record.amp, sections.ampEnvelope, startsWithKey);
    for (size_t i = 0; i < filters.size(); ++i) {
        const auto& knobs = record.filters[i];
        // The delay belongs to the filter envelopes alone, so it is set outside `applyEnvelope`.
        filters[i].envelope.setParameter(EnvelopeParam::delay, normalised(knobs.delay));
        applyEnvelope(filters[i].envelope, knobs, sections.filterEnvelope, startsWithKey);
    }
}

SlotMask Layer::chooseSlots() {
    // Also keeps the modulo below from dividing by zero.
    if (slots.empty())
        return {};

    switch (record.properties.oscillatorMode) {
    case OscillatorMode::all:
        return slots;
    case OscillatorMode::random:
        slotCycle = SharedRandom().nextIndex(slots.size());
        return SlotMask::only(slots[slotCycle]);
    case OscillatorMode::inTurn:
        // The modulo takes the present size, so a place left over from a longer list is harmless:
        // place 3 with two slots left gives (3 + 1) % 2 = 0.
        slotCycle = (slotCycle + 1) % slots.size();
        return SlotMask::only(slots[slotCycle]);
    }
    return {};
}

void Layer::restartEnvelopes(int voice) {
    for (auto& filter : filters)
        filter.envelope.noteOn(voice);
    distortion.noteOn(voice);
    ampEnvelope.noteOn(voice);
}

void Layer::startVoice(int voice) {
    for (auto& filter : filters)
        filter.module.noteOn(voice);
    restartEnvelopes(voice);
    modulators.startVoice(voice);
}

// Unlike `startVoice`, this sends the filter modules no note-on; the drive and the envelopes do
// get one.
void Layer::retriggerVoice(int voice) {
    restartEnvelopes(voice);
    modulators.retriggerVoice(voice);
}

void Layer::releaseVoice(int voice) {
    for (auto& filter : filters)
        filter.envelope.noteOff(voice);
    ampEnvelope.noteOff(voice);
    modulators.releaseVoice(voice);
}

} // namespace Kivo
