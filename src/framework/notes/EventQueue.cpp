/*
 * Translates host messages into engine events and keeps them in a fixed ring, without allocating.
 * The first push() decodes a message, routes its channel and hands the result to the second, which
 * writes the ring. Events leave through front() and pop() in the order of their arrival, not
 * sorted by time. Between slices of a block, advance() makes the waiting times relative to the
 * next slice.
 */
#include "framework/notes/EventQueue.h"

#include <algorithm>

namespace Kivo {
namespace {

constexpr float dataStep = 1.0f / 127.0f;
/// Scales a value of 0..1 to the MIDI data values 0..127, reaching 127 only at 1.
constexpr float justUnderDataRange = 127.99f;
/// How far from the middle a full velocity curve moves the bias.
constexpr float biasReach = 0.49f;

/// A bias curve through 0 and 1 that is a straight line for a curve of 0.
float bendVelocity(float velocity, float curve) {
    // The bias is what a velocity of 0.5 becomes: 0.99 for a curve of 1, 0.01 for -1. It must stay
    // between 0 and 1, since a bias of 0 would divide by zero.
    const float bias = curve * biasReach + 0.5f;
    return velocity / ((velocity - 1.0f) * (1.0f - 1.0f / bias) + velocity);
}

/// The two halves are scaled apart, so that the centre is exactly 0.5 and the top exactly 1.
float normaliseBend(int bend) {
    // 8192 / 16384 is 0.5 and 16383 / 16383 is 1. The first step above the centre, 8193 / 16383,
    // is still more than 0.5, so the order of bends is kept.
    constexpr int centre = 8192, highest = 16383;
    return static_cast<float>(bend) / static_cast<float>(bend <= centre ? 2 * centre : highest);
}

} // namespace

void EventQueue::setVelocityCurve(int channel, float curve) {
    // The limits keep the bias in bendVelocity() within 0.01..0.99.
    routing[channel].velocityCurve = std::clamp(curve, -1.0f, 1.0f);
}

void EventQueue::push(const HostMidiEvent& message) {
    // Leaves before any decoding, so a note-on that is dropped does not change `startedNote`
    // either.
    if (count == capacity)
        return;

    using enum MoraEvent::Kind;
    const int data1 = message.data1 & midiDataMask;
    const int data2 = message.data2 & midiDataMask;
    MoraEvent event{.time = std::max(message.time, 0),
                    .channel = static_cast<int8_t>(channelMap[message.channel()].load())};
    const auto fill = [&event](MoraEvent::Kind kind, int number, int amount) {
        event.kind = kind;
        event.number = static_cast<int8_t>(number);
        event.amount = amount;
        event.value = static_cast<float>(amount) / 127.0f;
    };

    switch (message.type()) {
    case MidiStatus::noteOff:
        fillNoteEvent(event, false, data1, data2);
        break;
    case MidiStatus::noteOn:
        // In MIDI a note-on with velocity 0 is a note-off.
        fillNoteEvent(event, data2 > 0, data1, data2);
        event.detune = data2 > 0 ? message.detune : int8_t{0};
        break;
    case MidiStatus::polyPressure:
        fill(polyPressure, data1, data2);
        break;
    case MidiStatus::controlChange:
        fill(controlChange, data1, data2);
        break;
    case MidiStatus::programChange:
        fill(programChange, 0, data1);
        break;
    case MidiStatus::channelPressure:
        fill(channelPressure, 0, data1);
        break;
    case MidiStatus::pitchBend:
        // The first data byte holds the low seven bits: 0 and 64 give 64 * 128 = 8192, the centre.
        fill(pitchBend, 0, data2 << 7 | data1);
        // Replaces the value from fill(), which divides by 127 and suits only seven-bit amounts.
        event.value = normaliseBend(event.amount);
        break;
    default:
        return;
    }
    push(event);
}

void EventQueue::fillNoteEvent(MoraEvent& event, bool down, int key, int velocity) {
    auto& route = routing[event.channel];
    const float curved = bendVelocity(static_cast<float>(velocity) * dataStep, route.velocityCurve);
    // Only a note-on writes here. Key 60 transposed by 12 starts note 72, and its note-off still
    // reads 72 after the transposition has changed. Key 120 would give 132 and is held at 127.
    if (down)
        route.startedNote[key] =
            static_cast<int8_t>(std::clamp(key + route.transpose, 0, numMidiNotes - 1));

    event.kind = down ? MoraEvent::Kind::noteOn : MoraEvent::Kind::noteOff;
    event.number = route.startedNote[key];
    // A soft curve could bring a quiet note-on down to an amount of 0. The floor of 1/127 gives at
    // least 1, as 127.99 / 127 truncates to 1.
    event.value = down ? std::max(dataStep, curved) : curved;
    event.amount = static_cast<int>(event.value * justUnderDataRange);
}

void EventQueue::push(const MoraEvent& event) {
    if (count < capacity)
        ring[(readIndex + count++) % capacity] = event;
}

// Needs a waiting event: on an empty queue the count would fall to -1 and empty() would answer
// false.
void EventQueue::pop() {
    readIndex = (readIndex + 1) % capacity;
    --count;
}

void EventQueue::advance(int hostSamples) {
    // For a slice of 64 samples a time of 100 becomes 36, while a time of 10 stays 10, so no time
    // turns negative.
    for (int i = 0; i < count; ++i)
        if (int& time = ring[(readIndex + i) % capacity].time; time >= hostSamples)
            time -= hostSamples;
}

void EventQueue::clearIfRequested() {
    // Reads and lowers the flag in one step, so a request that comes in just afterwards is kept
    // for the next call.
    if (clearRequested.exchange(false))
        count = 0;
}

} // namespace Kivo
