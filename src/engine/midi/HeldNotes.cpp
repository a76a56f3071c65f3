/*
 * Rewrites each block's MIDI so that Hold and the pedal take effect as changed note messages.
 * updateHeldNotes() first plays what is due at the start of the block, then hands the messages to
 * their handlers, and all output goes through send(), which keeps it sorted. The velocities in
 * down and latched last from block to block, and numKeysDown has to match the non-zero entries in
 * down.
 */
#include "engine/midi/HeldNotes.h"

#include "framework/parameters/MoraParameterInfo.h"

#include <algorithm>

using namespace Kivo;

std::span<const HostMidiEvent> HeldNotes::updateHeldNotes(const juce::MidiBuffer& midi, bool hold) {
    outputSize = 0;
    for (auto& channel : channels)
        channel.struckInBlock.reset();

    // One request strikes the notes once, at time 0 and thus ahead of the block's own messages.
    if (resend.exchange(false)) {
        strikeAgain(&Channel::down);
        strikeAgain(&Channel::latched);
    }
    if (std::exchange(wasHolding, hold) && !hold)
        releaseLatched(0);

    for (const auto raw : midi) {
        const auto data = [&raw](int i) { return i < raw.numBytes ? raw.data[i] : uint8_t{0}; };
        const HostMidiEvent message{raw.samplePosition, data(0), uint8_t(data(1) & midiDataMask),
                                    uint8_t(data(2) & midiDataMask)};
        if (message.isNoteOn())
            noteOn(message, hold);
        else if (message.type() == MidiStatus::noteOn || message.type() == MidiStatus::noteOff)
            noteOff(message, hold);
        else if (message.type() == MidiStatus::controlChange)
            controlChange(message, hold);
        else if (message.type() != MidiStatus::system)
            send(message);
    }
    return std::span(output).first(outputSize);
}

void HeldNotes::strikeAgain(Velocities Channel::* notes) {
    for (int channel = 0; channel < numMidiChannels; ++channel)
        for (int note = 0; note < numMidiNotes; ++note)
            if (const int velocity = (channels[channel].*notes)[note]; velocity > 0)
                sendNote(0, channel, note, velocity);
}

void HeldNotes::noteOn(const HostMidiEvent& message, bool hold) {
    if (hold && numKeysDown == 0)
        releaseLatched(message.time); // a new chord replaces the held one

    auto& channel = channels[message.channel()];
    // A key struck twice without a release gets a note-off in between and counts once: on, on goes
    // out as on, off, on.
    if (std::exchange(channel.down[message.data1], message.data2) > 0)
        sendNote(message.time, message.channel(), message.data1, 0);
    else
        ++numKeysDown;
    channel.struckInBlock.set(message.data1);
    send(message);
}

void HeldNotes::noteOff(const HostMidiEvent& message, bool hold) {
    auto& channel = channels[message.channel()];
    const uint8_t velocity = std::exchange(channel.down[message.data1], uint8_t{0});
    if (velocity > 0)
        --numKeysDown;

    // While Hold or the pedal is on, the note-off is swallowed. The latch keeps the strike
    // velocity, so that strikeAgain() can repeat the note as it was. Releasing a key that was not
    // down latches nothing.
    if (!hold && !channel.pedal)
        send(message);
    else if (velocity > 0)
        channel.latched[message.data1] = velocity;
}

void HeldNotes::controlChange(const HostMidiEvent& message, bool hold) {
    auto& channel = channels[message.channel()];
    if (message.data1 == Controller::sustain) {
        channel.pedal = Controller::isPedalDown(message.data2);
        if (!channel.pedal && !hold) {
            // A latched key that is down again goes on sounding until its own note-off.
            for (int note = 0; note < numMidiNotes; ++note)
                if (channel.latched[note] > 0 && channel.down[note] == 0)
                    sendNote(message.time, message.channel(), note, 0);
            channel.latched = {};
        }
    } else if (message.data1 == Controller::allNotesOff ||
               message.data1 == Controller::allSoundOff) {
        // Takes off this channel's keys only: with 3 of 128 entries non-zero, 128 - 125 = 3. As
        // down is cleared too, their later note-offs do not count again.
        numKeysDown -= numMidiNotes - static_cast<int>(std::ranges::count(channel.down, 0));
        channel.down = channel.latched = {};
    }
    send(message);
}

// With time at 300, a note struck earlier in this block ends at 300, and one from a previous block
// at 0.
void HeldNotes::releaseLatched(int time) {
    for (int index = 0; index < numMidiChannels; ++index) {
        auto& channel = channels[index];
        // At the start of the block, unless that is before the note itself.
        for (int note = 0; note < numMidiNotes; ++note)
            if (channel.latched[note] > 0)
                sendNote(channel.struckInBlock[note] ? time : 0, index, note, 0);
        channel.latched = {};
    }
}

void HeldNotes::sendNote(int time, int channel, int note, int velocity) {
    const auto status = velocity > 0 ? MidiStatus::noteOn : MidiStatus::noteOff;
    send({time, uint8_t(int(status) | channel), uint8_t(note), uint8_t(velocity)});
}

void HeldNotes::send(const HostMidiEvent& message) {
    if (outputSize == output.size())
        return;
    // Later messages move up one place. Equal times keep their order, so a note-off sent just
    // before a note-on stays before it.
    size_t position = outputSize++;
    for (; position > 0 && output[position - 1].time > message.time; --position)
        output[position] = output[position - 1];
    output[position] = message;
}
