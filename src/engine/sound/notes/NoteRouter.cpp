/*
 * Turns key and pedal events into voices, arpeggiator input, modulation phrases and effect
 * triggers. A key is first counted in `keyboard`, whose first and last keys mark the phrase of the
 * effect groups. Unless a glitch effect claims it, the key then goes through the layer's scale to
 * `layerNoteOn`, where the layer's own held keys choose between arpeggiator, glide and plain
 * voice. Note-off looks up the note stored at note-on and takes the same choices in reverse. The
 * legato window, opened as the last key rises under soft sync, keeps the next key from restarting
 * layer sequencers and their trance gates.
 */
#include "engine/sound/notes/NoteRouter.h"

namespace Kivo {
namespace {

constexpr int highestGlitchKey = 11;
constexpr TunedPitch pedalPitch{.note = 60};
constexpr int pedalVelocity = 127;

// Relies on the order of `PortamentoMode`: the modes declared after `poly` are the monophonic
// ones. Without a portamento preset a layer is polyphonic.
bool isMonophonic(const PORTAMENTO_PRESET* portamento) {
    return portamento && portamento->mode > PortamentoMode::poly;
}

bool takes(const Layer& layer, int note, int velocity) {
    return layer.isActive() && layer.keys.keyRange.contains(note) &&
           layer.keys.velocityRange.contains(velocity);
}

} // namespace

NoteRouter::NoteRouter(SoundContext& context, Layers& layers, Arpeggiators& arpeggiators,
                       Voices& voices, FXGroups& groups, GlobalModulation& globalModulation)
    : context(context), layers(layers), arpeggiators(arpeggiators), voices(voices), groups(groups),
      globalModulation(globalModulation) {
    // Until a key is first played it maps to itself, so a note-off that had no note-on still looks
    // up a valid note.
    for (int8_t note = 0; auto& inEachLayer : scaledNotes)
        inEachLayer.fill(note++);
}

// One group with its flag set is enough to keep keys 0 to 11 from the layers; key 12 still plays.
bool NoteRouter::isGlitchKey(int note) const {
    return note <= highestGlitchKey && std::ranges::any_of(groups, [](const auto& group) {
               return group.effects.presetFlag();
           });
}

int NoteRouter::countLayerKeys() const {
    int count = 0;
    for (const auto& layer : layers)
        count += layer.keys.heldCount();
    return count;
}

void NoteRouter::noteOn(int note, int velocity, int cents, int offset) {
    // The note indexes `scaledNotes`, and `noteOff` clamps in the same way, so a key beyond the
    // range ends the entry that it wrote.
    note = std::clamp(note, 0, highestNote);
    // A repeated note-on for a key that is already down skips the phrase and the effect chains,
    // but still reaches the layers below.
    if (!keyboard.isHeld(note, 0)) {
        if (keyboard.addHeldNote(note, 0, velocity) == 0)
            beginKeyboardPhrase();
        for (auto& group : groups)
            group.effects.noteOnChain(note, velocity);
    }

    if (!isGlitchKey(note)) {
        const bool wasSilent = countLayerKeys() == 0;
        for (auto& layer : layers) {
            const int scaled = layer.scaled(note, ScaleMode::played);
            scaledNotes[size_t(note)][size_t(layer.index)] = int8_t(scaled);
            layerNoteOn(layer, {scaled, velocity, cents}, offset);
        }
        // Matters when a glitch key is already down: the keyboard's phrase has begun, yet this is
        // the first key to reach a layer. Latched keys count as sounding and prevent the restart.
        if (wasSilent && countLayerKeys() > 0 && !context.legatoWindow.isOpen()) {
            restartTranceGateIfOn(mainFxGroup);
            globalModulation.retriggerLfos();
        }
    }
    // Closed last, because `beginLayerPhrase`, the arpeggiators and the test above still read the
    // window for this key. A glitch key closes it too.
    context.legatoWindow.close();
}

void NoteRouter::restartTranceGateIfOn(int group) {
    const auto& chain = context.preset.fxGroups[size_t(group)].chain;
    if (OSHelpers::FX::isEnabled(chain, OSHelpers::FX::FXId::tranceGate))
        groups[size_t(group)].effects.restartTranceGate();
}

void NoteRouter::beginKeyboardPhrase() {
    for (int group = 0; group < numFxGroups; ++group) {
        if (context.instance.sound.arpSync == ArpSync::hard)
            restartTranceGateIfOn(group);
        groups[size_t(group)].trigger();
    }
    globalModulation.retriggerLfos();
}

// Within the legato window the gate and the sequencer run on, but the layer's modulators start
// afresh either way. An `fxGroup` outside the valid range means that there is no gate to restart.
void NoteRouter::beginLayerPhrase(Layer& layer) {
    if (!context.legatoWindow.isOpen()) {
        const int group = layer.record.properties.fxGroup;
        if (!layer.isBypassed() && group >= 0 && group < numFxGroups)
            groups[size_t(group)].effects.restartTranceGate();
        arpeggiators[size_t(layer.index)].restartSequencer();
    }
    layer.modulators.startPhrase();
}

void NoteRouter::layerNoteOn(Layer& layer, Key key, int offset) {
    // Both are read before the key is added; afterwards this key would count as held and the first
    // key could not be told from later ones.
    const bool wasHeld = layer.keys.isHeld(key.note, key.cents);
    const bool isFirstKey = layer.keys.heldCount() == 0;
    layer.keys.addHeldNote(key.note, key.cents, key.velocity);
    if (!takes(layer, key.note, key.velocity))
        return;
    if (isFirstKey)
        beginLayerPhrase(layer);

    const auto pitch = context.framework.getTunedPitch(key.note, key.cents);
    const auto* portamento = layer.activePortamento();
    if (const auto* arp = layer.activeArpeggiator(); arp && !wasHeld) {
        arpeggiators[size_t(layer.index)].noteOn(*arp, pitch, key.velocity, offset);
    } else if (!layer.triggersOn(TriggerMode::noteOn)) {
        // A later key moves the sounding voices to its pitch instead of starting one. With 60
        // held, 64 glides there, and letting go of 64 glides back to 60 in `layerNoteOff`.
        return;
    } else if (isMonophonic(portamento) && !isFirstKey) {
        if (!layer.isBypassed())
            voices.glideLayerVoices(layer, pitch, portamento->mode == PortamentoMode::retrigger);
    } else {
        voices.releaseLayerNote(layer, pitch); // a repeated key restarts its note
        if (!layer.isBypassed() && layer.passesProbability())
            voices.startVoice(layer, pitch, key.velocity);
    }
}

void NoteRouter::noteOff(int note, int velocity, int cents) {
    note = std::clamp(note, 0, highestNote);
    const bool isGlitch = isGlitchKey(note);
    for (auto& layer : layers) {
        const int scaled = scaledNotes[size_t(note)][size_t(layer.index)];
        // The glitch may have taken these keys over while this one was down.
        if (!isGlitch || layer.keys.isHeld(scaled, cents))
            layerNoteOff(layer, {scaled, velocity, cents});
    }

    // The layers have had their note-off by now. A key that `keyboard` does not hold, as after
    // `reset()`, must not release the effect chains.
    if (!keyboard.isHeld(note, 0))
        return;
    for (auto& group : groups)
        group.effects.noteOffChain(note);
    if (keyboard.releaseHeldNote(note, 0) > 0)
        return;
    for (auto& group : groups)
        group.effects.releaseChain();
    if (context.instance.sound.arpSync == ArpSync::soft)
        context.legatoWindow.open();
}

void NoteRouter::layerNoteOff(Layer& layer, Key key) {
    // Read before the release forgets the key. A struck release note sounds at this velocity,
    // while `takes` below tests the velocity of the note-off.
    const int strikeVelocity = layer.keys.heldVelocity(key.note, key.cents).value_or(0);
    const bool wasLastKey = layer.keys.releaseHeldNote(key.note, key.cents) == 0;
    if (wasLastKey)
        layer.modulators.endPhrase();

    const auto pitch = context.framework.getTunedPitch(key.note, key.cents);
    const bool triggersRelease =
        layer.triggersOn(TriggerMode::noteOff) && takes(layer, key.note, key.velocity);

    if (const auto* arp = layer.activeArpeggiator()) {
        arpeggiators[size_t(layer.index)].noteOff(*arp, triggersRelease);
    } else if (isMonophonic(layer.activePortamento()) && !wasLastKey) {
        const auto last = layer.keys.lastHeld();
        voices.glideLayerVoices(layer, context.framework.getTunedPitch(last.note, last.subKey),
                                false);
    } else if (triggersRelease && !layer.isBypassed()) {
        strike(layer, pitch, strikeVelocity);
    } else {
        voices.releaseLayerNote(layer, pitch);
    }
}

/// Starts a note that no key will end: its envelopes release themselves.
void NoteRouter::strike(Layer& layer, TunedPitch pitch, int velocity) {
    if (layer.passesProbability()) {
        voices.releaseLayerNote(layer, pitch);
        voices.startVoice(layer, pitch, velocity);
    }
}

void NoteRouter::sustainPedal(bool down) {
    const auto event = down ? TriggerMode::pedalOn : TriggerMode::pedalOff;
    // The exchange comes first in the condition, so that the pedal's state is stored even for a
    // layer that cannot play. A repeated message with the same state strikes nothing.
    for (auto& layer : layers)
        if (std::exchange(layer.keys.pedalDown, down) != down && layer.isActive() &&
            !layer.isBypassed() && layer.triggersOn(event))
            strike(layer, pedalPitch, pedalVelocity);
}

void NoteRouter::allNotesOff() {
    for (auto& group : groups) {
        for (const auto& key : keyboard.heldNotes())
            group.effects.noteOffChain(key.note);
        if (keyboard.heldCount() > 0)
            group.effects.releaseChain();
    }
    // Comes last, as the loop above needs the held keys to tell the effect chains which notes end.
    reset();
}

void NoteRouter::reset() {
    keyboard.reset();
    context.legatoWindow.close();
    for (auto& arpeggiator : arpeggiators)
        arpeggiator.stop();
}

} // namespace Kivo
