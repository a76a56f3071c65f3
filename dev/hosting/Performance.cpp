/*
 * Builds or reads what a host plays. The sequences, whether from notes placed one by one or from
 * the tracks of a MIDI file, carry times in seconds, and a preset file yields just its chunk. A
 * file that fails a check ends in refuse(), which throws, so the readers return only complete
 * data.
 */
#include "hosting/Performance.h"

#include <stdexcept>

namespace Kivo::hosting {
namespace {

[[noreturn]] void refuse(const juce::File& file, const char* kind) {
    throw std::runtime_error((file.getFullPathName() + " cannot be read as " + kind).toStdString());
}

} // namespace

// Both events go on channel 1. A velocity of 0 would count as a note-off by the MIDI convention.
void addNote(juce::MidiMessageSequence& sequence, int key, double start, double length,
             int velocity) {
    sequence.addEvent(juce::MidiMessage::noteOn(1, key, juce::uint8(velocity)), start);
    sequence.addEvent(juce::MidiMessage::noteOff(1, key), start + length);
}

juce::MidiMessageSequence builtInPhrase() {
    constexpr double step = 0.25; // seconds: an eighth at 120 beats a minute
    juce::MidiMessageSequence phrase;
    double time = 0.0;
    for (const int key : {48, 55, 60, 63, 67, 70, 67, 63}) {
        // Each note sounds for 0.2 s of its 0.25 s, so key 63 is released at 1.95 s before the
        // chord strikes it again at 2 s.
        addNote(phrase, key, time, 0.8 * step);
        time += step;
    }
    for (const int key : {48, 60, 63, 67})
        addNote(phrase, key, time, 8 * step);
    return phrase;
}

juce::MidiMessageSequence readMidiFile(const juce::File& file) {
    juce::FileInputStream stream(file);
    juce::MidiFile midi;
    if (!stream.openedOk() || !midi.readFrom(stream))
        refuse(file, "a MIDI file");
    // Done before the tracks are merged, as tempo events in one track set the timing of the
    // others.
    midi.convertTimestampTicksToSeconds();

    juce::MidiMessageSequence merged;
    for (int track = 0; track < midi.getNumTracks(); ++track)
        merged.addSequence(*midi.getTrack(track), 0.0);
    return merged;
}

juce::MemoryBlock readPresetChunk(const juce::File& file) {
    // Made of char arrays alone, so it has no padding and its 60 bytes can be read straight from
    // the file.
    struct Header {
        char container[4];
        char byteSize[4];
        char kind[4];
        char versionsAndName[44];
        char chunkSize[4];
    } header{};

    juce::FileInputStream stream(file);
    if (!stream.openedOk() || stream.read(&header, sizeof header) != sizeof header ||
        std::string_view(header.container, 4) != "CcnK" ||
        std::string_view(header.kind, 4) != "FPCh")
        refuse(file, "a preset file");

    // The size is stored with its high byte first: 00 00 01 00 means 256. A file that ends before
    // that many bytes is refused.
    const auto size = juce::ByteOrder::bigEndianInt(header.chunkSize);
    juce::MemoryBlock chunk;
    if (size == 0 || stream.readIntoMemoryBlock(chunk, size) != size)
        refuse(file, "a preset file");
    return chunk;
}

} // namespace Kivo::hosting
