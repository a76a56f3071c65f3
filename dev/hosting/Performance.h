/// What a host plays: MIDI sequences, with their times in seconds, and preset files.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Kivo::hosting {

void addNote(juce::MidiMessageSequence& sequence, int key, double start, double length,
             int velocity = 100);

/// A short arpeggio that ends on a chord.
juce::MidiMessageSequence builtInPhrase();

/// All tracks of a MIDI file, merged. Throws std::runtime_error for a bad file.
juce::MidiMessageSequence readMidiFile(const juce::File& file);

/// The state chunk of an ".fxp" file. Throws std::runtime_error for a bad file.
juce::MemoryBlock readPresetChunk(const juce::File& file);

} // namespace Kivo::hosting
