/// Turns the host's MIDI into events that wait for their control tick. Only the audio thread
/// touches the queue; the routing and requestClear() are for any thread.
#pragma once

#include "framework/notes/MidiChannel.h"
#include "model/Limits.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Kivo {

/// The upper half of a status byte.
enum class MidiStatus : uint8_t {
    noteOff = 0x80,
    noteOn = 0x90,
    polyPressure = 0xa0,
    controlChange = 0xb0,
    programChange = 0xc0,
    channelPressure = 0xd0,
    pitchBend = 0xe0,
    system = 0xf0,
};

inline constexpr int midiDataMask = 0x7f;

/// A channel message as the host delivers it.
struct HostMidiEvent {
    int time = 0; ///< host samples into the block
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    int8_t detune = 0; ///< cents, for a note-on

    MidiStatus type() const { return static_cast<MidiStatus>(status & 0xf0); }
    int channel() const { return status & 0x0f; }
    bool isNoteOn() const { return type() == MidiStatus::noteOn && (data2 & midiDataMask) > 0; }
};

struct MoraEvent {
    enum class Kind : uint8_t {
        controlChange,
        polyPressure,
        channelPressure,
        pitchBend,
        programChange,
        noteOn,
        noteOff
    };

    int time = 0; ///< host samples into the block
    Kind kind = Kind::programChange;
    int8_t channel = 0; ///< the engine's, after routing
    int8_t number = 0;  ///< of the note or the controller
    int8_t detune = 0;  ///< cents
    int amount = 0;     ///< velocity, controller value, pressure, program or 14-bit bend
    float value = 0.0f; ///< the amount as 0..1
};

class EventQueue {
public:
    static constexpr int capacity = eventQueueCapacity;

    void setTranspose(int channel, int semitones) { routing[channel].transpose = semitones; }
    /// From -1 (soft) through 0 (linear) to 1 (loud).
    void setVelocityCurve(int channel, float curve);

    /// Both drop the event when the queue is full.
    void push(const HostMidiEvent& message);
    void push(const MoraEvent& event);

    bool empty() const { return count == 0; }
    const MoraEvent& front() const { return ring[readIndex]; }
    void pop();

    /// Moves the events that lie beyond a rendered slice of a block into the next slice.
    void advance(int hostSamples);

    /// The waiting events are forgotten at the audio thread's next clearIfRequested().
    void requestClear() { clearRequested = true; }
    void clearIfRequested();

private:
    struct Routing {
        std::atomic<int> transpose{0};
        std::atomic<float> velocityCurve{0.0f};
        /// The note that each key last started, so that it ends whatever the transposition is now.
        std::array<int8_t, numMidiNotes> startedNote{};
    };

    void fillNoteEvent(MoraEvent& event, bool down, int key, int velocity);

    std::array<std::atomic<int>, numMidiChannels> channelMap{};
    std::array<Routing, numMidiChannels> routing;
    std::array<MoraEvent, capacity> ring;
    int readIndex = 0;
    int count = 0;
    std::atomic<bool> clearRequested{false};
};

} // namespace Kivo
