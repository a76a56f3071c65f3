/// An arpeggiator's step pattern or note sequence as a Standard MIDI File of one track at 96 ticks
/// a quarter note, and the writing of it. Pure functions over the records, and a safe write; any
/// thread that owns the records.
#pragma once

#include "base/Result.h"
#include "model/preset/Arpeggiator.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace PatternMidi {

inline constexpr int ticksPerQuarter = 96;
/// The pitch of an unshifted step, and of a sequence note at pitch 0.
inline constexpr int rootNote = 48;

/// Each step's note, one octave of the range higher for every note before it, round the range.
/// Notes stay within 0..127 and within the pattern, whose end closes the track.
juce::MidiFile patternToMidi(const ARP_PRESET& arp, const ARP_PATTERN_PRESET& pattern,
                             const juce::String& trackName);
/// The sequence's notes, at most as many as the record holds, within the pattern's length.
juce::MidiFile sequenceToMidi(const ARP_PRESET& arp, const SEQUENCE_PRESET& sequence,
                              const juce::String& trackName);
/// The step pattern, or the sequence in seq mode, named after the file, written as format 1
/// beside the target and then put in its place; a failure leaves the old file as it was.
Kivo::Result<> exportMidiFile(const ARP_PRESET& arp, const ARP_PATTERN_PRESET& pattern,
                              const SEQUENCE_PRESET& sequence, const juce::File& file);

/// The file itself when it is named as a MIDI file, else one whose name adds ".mid" to it.
juce::File withMidiExtension(const juce::File& file);

/// Where a pattern dragged out of the window is written: a legal name made of the preset's and
/// the layer's, in a new folder below the temporary one that only the user may open.
juce::File dragFileFor(const juce::String& presetName, const juce::String& layerName);

} // namespace PatternMidi
