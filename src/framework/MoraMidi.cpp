// The MIDI half of Mora: from the queue to the handlers, and what the handlers do by default.
#include "framework/Mora.h"

namespace Kivo {

constexpr float activitySeconds = 0.5f;

void Mora::processEvents(std::span<const HostMidiEvent> messages) {
    // A requested clear has to come before the pushes, or it would take the new events along with
    // the old ones.
    eventQueue.clearIfRequested();
    for (const auto& message : messages)
        eventQueue.push(message);
}

void Mora::playNote(int note, int velocity, int time) {
    const HostMidiEvent message{time, uint8_t(MidiStatus::noteOn), static_cast<uint8_t>(note),
                                static_cast<uint8_t>(velocity)};
    processEvents({&message, 1});
}

// `base` and `end` bound a sub-block in internal samples of the slice, while event times count
// host frames. If 512 host frames become 256 internal ones, an event at 100 lands on 50, and a
// sub-block from 32 to 64 gets it at offset 18.
void Mora::dispatchEvents(const Slice& slice, int base, int end) {
    const float ratio =
        static_cast<float>(slice.internalFrames) / static_cast<float>(slice.hostFrames);
    while (!eventQueue.empty()) {
        const MoraEvent event = eventQueue.front();
        // Events at or past the slice's end stay queued unless this is the last slice; there the
        // two clamps below put them on its final sample.
        if (event.time >= slice.hostFrames && !slice.last)
            return;
        const auto scaled =
            static_cast<int>(static_cast<float>(std::min(event.time, slice.hostFrames)) * ratio);
        const int position = std::min(scaled, slice.internalFrames - 1);
        if (position >= end)
            return;

        eventQueue.pop();
        // The added slice length makes up for a decay over this same slice: at 48000 Hz and 512
        // frames, 24512 drops to 24000, a level of exactly 1.
        midiActivity[event.channel] =
            static_cast<int>(hostRate * activitySeconds) + slice.hostFrames;
        dispatch(event, position - base);
    }
}

void Mora::dispatch(const MoraEvent& event, int offset) {
    using Kind = MoraEvent::Kind;
    switch (event.kind) {
    case Kind::controlChange:
        controlChange(event.channel, event.number, event.value);
        // The pedals go up through the virtual sustainPedal, so an engine that overrides it hears
        // of the release on every channel.
        if (event.number == Controller::allNotesOff && event.amount == 0)
            for (int index = 0; index < numMidiChannels; ++index)
                sustainPedal(index, false);
        if (event.number == Controller::sustain)
            sustainPedal(event.channel, Controller::isPedalDown(event.amount));
        break;
    case Kind::channelPressure:
        channelPressure(event.channel, event.value);
        break;
    case Kind::pitchBend:
        pitchBend(event.channel, event.value);
        break;
    case Kind::noteOn:
        noteOn(event.channel, event.number, event.amount, event.detune, offset);
        break;
    case Kind::noteOff:
        noteOff(event.channel, event.number, event.amount, event.detune, offset);
        break;
    case Kind::polyPressure:
    case Kind::programChange:
        break;
    }
}

void Mora::controlChange(int index, int controller, float value) {
    channels[index].controllers[controller] = value;
    // Stopping and resetting act on all channels, not just `index`, and those controllers drive no
    // parameter.
    if (Controller::stopsAllNotes(controller)) {
        allNotesOff();
    } else if (controller == Controller::resetAll) {
        for (auto& midi : channels)
            midi.resetControllers();
    } else if (controller == Controller::modWheel || isControllerMappingEnabled()) {
        driveMappedParameter(controller, value);
    }
}

void Mora::channelPressure(int index, float value) {
    channels[index].pressure = value;
    // Unlike most controllers, pressure and bend drive their parameters without asking
    // isControllerMappingEnabled.
    driveMappedParameter(Controller::channelPressure, value);
}

void Mora::pitchBend(int index, float value) {
    channels[index].bend = value;
    driveMappedParameter(Controller::pitchBend, value);
}

void Mora::allNotesOff() {
    for (auto* voice : voicePool.active())
        voice->fadeOut();
    for (auto& midi : channels)
        midi.reset();
}

void Mora::setTuningTable(std::span<const float> semitones) {
    // One lock spans both steps, so the audio thread cannot start a note from the old table
    // between them.
    const ShortLock held(*this);
    allNotesOff();
    tuning.set(semitones);
}

void Mora::decayMidiActivity(int frames) {
    for (int index = 0; index < numMidiChannels; ++index) {
        // A channel already at 0 is skipped, so the handler hears level 0 once and then nothing
        // until the next event.
        if (int& remaining = midiActivity[index]; remaining > 0) {
            remaining = std::max(0, remaining - frames);
            setMidiActivity(index, static_cast<float>(remaining) / (hostRate * activitySeconds));
        }
    }
}

} // namespace Kivo
