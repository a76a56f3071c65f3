/// The Hold switch and the sustain pedal, played out as MIDI before the engine sees any. Audio
/// thread, but for requestResend().
#pragma once

#include "framework/notes/EventQueue.h"
#include "model/Limits.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <span>

class HeldNotes {
public:
    static constexpr size_t maxMessagesPerBlock = Kivo::maxMidiMessagesPerBlock;

    /// The block's channel messages in order of time, without the note-offs that Hold or the pedal
    /// put off and with those that have now fallen due. Valid until the next call.
    std::span<const Kivo::HostMidiEvent> updateHeldNotes(const juce::MidiBuffer& midi, bool hold);

    /// Strikes every sounding note again in the next block, for an engine that has lost its voices.
    void requestResend() { resend = true; }

    /// The keys that are down, on all channels.
    int countHeldKeys() const { return numKeysDown; }

private:
    using Velocities = std::array<uint8_t, Kivo::numMidiNotes>; ///< 0 for no note

    struct Channel {
        Velocities down{};
        Velocities latched{}; ///< still sounding although the key came up
        std::bitset<Kivo::numMidiNotes> struckInBlock;
        bool pedal = false;
    };

    void strikeAgain(Velocities Channel::* notes);
    void noteOn(const Kivo::HostMidiEvent& message, bool hold);
    void noteOff(const Kivo::HostMidiEvent& message, bool hold);
    void controlChange(const Kivo::HostMidiEvent& message, bool hold);
    void releaseLatched(int time);
    void sendNote(int time, int channel, int note, int velocity);
    void send(const Kivo::HostMidiEvent& message);

    std::array<Channel, Kivo::numMidiChannels> channels;
    int numKeysDown = 0;
    bool wasHolding = false;
    std::atomic<bool> resend = false;

    std::array<Kivo::HostMidiEvent, maxMessagesPerBlock> output;
    size_t outputSize = 0;
};
