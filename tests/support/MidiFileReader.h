/// Reads a Standard MIDI File of one track byte by byte, as the standard lays it out, so that a
/// test checks a writer against the format itself rather than against the library that wrote it.
#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace Kivo::test {

struct MidiFileContents {
    struct Note {
        int key = 0, velocity = 0, on = 0, off = 0; ///< ticks
        bool operator==(const Note&) const = default;
    };

    int format = -1, tracks = -1, division = -1;
    std::string trackName;
    std::vector<Note> notes; ///< in the order they start
    int endOfTrack = -1;     ///< tick
    /// Channel events other than notes, and notes on another channel than the first.
    int otherEvents = 0;
};

/// Throws when the bytes break the format or a note never ends.
MidiFileContents readMidiFile(const juce::MemoryBlock& bytes);

} // namespace Kivo::test
