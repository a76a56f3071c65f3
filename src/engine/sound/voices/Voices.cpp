/*
 * Manages the life of voices from note start to the return to the framework's pool. startVoice
 * makes room, fills the voice and its record and starts the generators; later calls glide, release
 * or fade voices picked by layer, pitch or gate. Released and faded voices stay active, and
 * freeVoice or clear ends them. Beside the records, indexed by voice number, runs a table of
 * listings from which findDisplayVoice picks the newest matching voice.
 */
#include "engine/sound/voices/Voices.h"

#include "dsp/core/Random.h"
#include "engine/sound/voices/OscillatorStart.h"
#include "model/tables/TempoSync.h"

namespace Kivo {
namespace {

constexpr int panCentreKey = 64;
// At full tracking, 25 keys from the centre key move the pan by 0.5, half its range.
constexpr float panPerKey = 0.02f; ///< at full key tracking

// Sets the target alone and leaves the current pitch, so that a glide can start from where the
// voice is. Note 60 with 50 cents becomes 60.5.
void setNote(MoraVoice& voice, TunedPitch pitch) {
    voice.note = int8_t(pitch.note);
    voice.cents = int8_t(pitch.cents);
    voice.targetPitch = float(pitch.note) + 0.01f * float(pitch.cents);
}

bool plays(const MoraVoice& voice, TunedPitch pitch) {
    // Cents count too, so two tunings of the same note number are different notes here.
    return TunedPitch{voice.note, voice.cents} == pitch;
}

} // namespace

// The action runs while the active list is being walked, so it must not free a voice. Releasing
// and fading leave the voice in the list.
void Voices::forEachGated(const Layer& layer, auto action) {
    for (auto* voice : active())
        if (voice->gate && recordOf(*voice).layer == &layer)
            action(*voice);
}

VoiceRecord* Voices::startVoice(Layer& layer, TunedPitch pitch, int velocity) {
    const SlotMask chosen = layer.chooseSlots();
    const OscillatorStart start(context, slots, layer, pitch.note, velocity);
    // Asked before making room, so that a note without sound does not cost another voice its
    // place.
    if (!start.soundsAnyOf(chosen))
        return nullptr;

    makeRoom();
    auto* voice = context.framework.voices().allocateVoice();
    if (!voice)
        return nullptr;

    setNote(*voice, pitch);
    voice->pitch = voice->targetPitch;
    voice->glideStep = 0.0f;
    voice->velocity = int8_t(velocity);
    voice->normalisedVelocity = fromMidi(velocity);
    // Silent until the first control tick sets a level.
    voice->gainTarget = {};

    auto& record = recordOf(*voice);
    record.layer = &layer;
    record.startDelay = 0;
    const SlotMask heard = start.startAll(chosen, voice->number, record);
    layer.startVoice(voice->number);
    // Needs record.layer, and has to run before layer.alternate flips below, since it copies that
    // side into the record.
    drawOffsets(record, pitch.note);

    if (const auto* portamento = layer.activePortamento();
        portamento && portamento->mode == PortamentoMode::poly) {
        // The voice starts at the last pitch and glides to its own. This must come before
        // setGlide, which measures the distance and then stores the new target as the last pitch.
        voice->pitch = layer.lastPitch;
        setGlide(*voice, layer, *portamento);
    }

    layer.alternate = !layer.alternate;
    context.activity.lightLayer(layer.index, ActivityLights::noteTicks);
    // Serials rise with each note, so the highest is the newest; 0 marks a voice that is not in
    // use.
    listings[size_t(voice->number)] = {++notesStarted, layer.index, heard};
    return &record;
}

/// A voice in its release goes before any that is held, and among equals the oldest.
void Voices::makeRoom() {
    // At least 1, so the list searched below is never empty.
    const int polyphony = std::clamp<int>(context.preset.properties.polyphony, 1, maxPolyphony);
    if (std::ssize(active()) < polyphony)
        return;

    const auto rank = [](const MoraVoice* voice) {
        // Voices already fading come last, since fading them again would gain nothing. A released
        // voice of age 50 is chosen before a held one of age 900. The chosen voice is not freed
        // here, so more voices than the polyphony can be active for a while.
        return std::tuple(!voice->fading, !voice->gate, voice->age);
    };
    std::ranges::max(active(), {}, rank)->fadeOut();
}

void Voices::drawOffsets(VoiceRecord& record, int note) const {
    const Layer& layer = *record.layer;
    const auto& amp = layer.record.amp;
    const auto modulation = context.modulation.layer(layer.index);
    SharedRandom random;

    // These offsets are drawn once and hold for the whole note. The random cutoff can only raise
    // the filter.
    for (int i = 0; i < LAY_PRESET::numFilters; ++i)
        record.cutoffOffsets[size_t(i)] =
            clamp01(normalised(layer.record.filters[size_t(i)].random) +
                    modulation[forUnit(LayerDest::filter1Random, i)]) *
            random.nextUnipolar();

    float spread = normalised(amp.spread) + modulation[LayerDest::ampSpread];
    if (SectionModifiers::isAmpSectionOn(context))
        spread += normalised(context.preset.ampMod.spread) + context.modulation[GlobalDest::spread];

    record.alternate = layer.alternate ? 1.0f : 0.0f;
    // The spread puts successive notes on opposite sides: 0.4 gives -0.2 for one and +0.2 for the
    // next.
    record.panOffsets = {clamp01(normalised(amp.randomPan) + modulation[LayerDest::ampRandom]) *
                             (random.nextUnipolar() - 0.5f),
                         limit(spread, -1.0f, 1.0f) * (record.alternate - 0.5f),
                         normalised(amp.keyTracking) * panPerKey * float(note - panCentreKey)};
    record.random = random.nextUnipolar();
}

void Voices::setGlide(MoraVoice& voice, Layer& layer, const PORTAMENTO_PRESET& portamento) const {
    // The time is fixed and the step follows the distance: 12 semitones in 240 ticks make 0.05 a
    // tick. Pitch and target must both be set before the call.
    voice.glideStep = std::abs(voice.targetPitch - voice.pitch) /
                      float(context.ticksIn(glideLength(portamento.speed)));
    layer.lastPitch = voice.targetPitch;
}

// Held voices take the new pitch and keep the velocity, samples and random offsets they started
// with. The preset's portamento, when enabled, overrides the layer's. False means that the layer
// had no gated voice to carry the note.
bool Voices::glideLayerVoices(Layer& layer, TunedPitch pitch, bool retrigger) {
    const auto& portamento =
        context.preset.portamento.enabled ? context.preset.portamento : layer.record.portamento;
    bool any = false;
    forEachGated(layer, [&](MoraVoice& voice) {
        any = true;
        setNote(voice, pitch);
        setGlide(voice, layer, portamento);
        if (retrigger)
            layer.retriggerVoice(voice.number);
        if (voice.glideStep != 0.0f)
            context.activity.lightLayer(layer.index, ActivityLights::glideTicks);
    });
    return any;
}

void Voices::releaseVoice(MoraVoice& voice) {
    const auto& record = recordOf(voice);
    voice.gate = false;
    record.layer->releaseVoice(voice.number);
    // Goes through all started slots, not just the playing ones, so that generators of a slot the
    // layer has let go of get their note-off too.
    for (const int slot : record.slots)
        for (auto* generator : slots[slot].generators.all())
            generator->noteOff(voice.number);
}

void Voices::releaseLayerNote(const Layer& layer, TunedPitch pitch) {
    forEachGated(layer, [&](MoraVoice& voice) {
        if (plays(voice, pitch))
            releaseVoice(voice);
    });
}

void Voices::releaseLayerGatedVoices(const Layer& layer) {
    forEachGated(layer, [&](MoraVoice& voice) { releaseVoice(voice); });
}

void Voices::fadeLayerNote(const Layer& layer, TunedPitch pitch) {
    forEachGated(layer, [&](MoraVoice& voice) {
        if (plays(voice, pitch))
            voice.fadeOut();
    });
}

void Voices::fadeLayerVoices(const Layer& layer) {
    // Unlike the gated calls, this also catches voices already in their release.
    for (auto* voice : active())
        if (recordOf(*voice).layer == &layer)
            voice->fadeOut();
}

void Voices::fadeGatedVoices() {
    for (auto* voice : active())
        if (voice->gate)
            voice->fadeOut();
}

void Voices::stopGenerators(int voice) {
    // Emptying the mask while reading it makes a second call harmless: no generator is stopped
    // twice.
    for (const int slot : std::exchange(records[size_t(voice)].slots, {}))
        for (auto* generator : slots[slot].generators.all())
            generator->stopVoice(voice);
    listings[size_t(voice)].serial = 0;
}

void Voices::freeVoice(MoraVoice& voice) {
    // The generators stop while the voice still belongs to this note; after the next line the pool
    // may hand its number to another.
    stopGenerators(voice.number);
    context.framework.voices().freeVoice(voice);
}

void Voices::clear() {
    for (int voice = 0; voice < maxVoices; ++voice)
        stopGenerators(voice);
    context.framework.voices().reset();
}

void Voices::publish(const MoraVoice& voice) {
    auto& listing = listings[size_t(voice.number)];
    listing.waiting = records[size_t(voice.number)].startDelay > 0;
    // These are the levels the voice is heading for, not the smoothed gain the renderer has
    // reached.
    listing.left = voice.gainTarget[0];
    listing.right = voice.gainTarget[1];
}

std::optional<int> Voices::findDisplayVoice(int layer, int slot) const {
    // Keeps slots out of range away from the mask lookup below.
    if (slot < any || slot >= numOscillators)
        return std::nullopt;

    std::optional<int> newest;
    uint64_t newestSerial = 0;
    for (int voice = 0; voice < maxVoices; ++voice) {
        const auto& listing = listings[size_t(voice)];
        // The serial is read once, so the value compared is the value kept. Starting from 0, the
        // search passes over stopped voices, and without a match the result stays empty.
        if (const uint64_t serial = listing.serial;
            serial > newestSerial && (layer == any || layer == listing.layer) &&
            (slot == any || listing.slots.get().contains(slot))) {
            newest = voice;
            newestSerial = serial;
        }
    }
    return newest;
}

} // namespace Kivo
