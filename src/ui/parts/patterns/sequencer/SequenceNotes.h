/// The sequencer's notes as the editor works on them: a list in editing order, decoded from the
/// stored sequence and encoded back into it, with the edits that need no window (moves within
/// their room, duplicates, quantizing), where a note lies on the grid, and the notes of a
/// Standard MIDI File. Pure functions; any thread that owns the list.
#pragma once

#include "base/Result.h"
#include "model/preset/Arpeggiator.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace SeqNotes {

/// Positions and lengths count in these fractions of a step.
inline constexpr int unitsPerStep = Kivo::arpUnitsPerStep;
/// Pitches are MIDI notes less this, so that row 0 at the top holds MIDI note 127.
inline constexpr int pitchOffset = 48;
inline constexpr int lowestPitch = -48, highestPitch = 79, numRows = 128;
inline constexpr int maxNotes = SEQUENCE_PRESET::maxNotes;
inline constexpr int maxSteps = ARP_PATTERN_PRESET::maxSteps;
/// A note drawn by hand lasts a step; resizing keeps at least this many units.
inline constexpr int newLength = unitsPerStep, shortestLength = 4, newVelocity = 127;
/// What a stored 16-bit start distance or length can hold.
inline constexpr int longestStored = 65535;

struct SeqNote {
    int start = 0;  ///< units from the pattern's start
    int length = 0; ///< units
    int pitch = 0;  ///< MIDI note less `pitchOffset`
    int velocity = newVelocity;

    int end() const { return start + length; }
    bool contains(float unit) const {
        return static_cast<float>(start) <= unit && unit < static_cast<float>(end());
    }
    bool operator==(const SeqNote&) const = default;
};
using NoteList = std::vector<SeqNote>;

/// At most as many notes as the record holds, whatever its count says.
NoteList decode(const SEQUENCE_PRESET& record);
/// The list sorted by start and pitch, with the loop's fields for a pattern of `steps` steps that
/// loops back to `loopStart`.
SEQUENCE_PRESET encode(const NoteList& notes, int steps, int loopStart);

/// Moves the listed notes of `snapshot` into `notes` by as much of the offsets as leaves every
/// one of them within the pattern and the pitch range; returns the pitch offset given.
int move(NoteList& notes, const NoteList& snapshot, const std::vector<int>& indexes, int dStart,
         int dPitch, int steps);
/// Appends a copy of the listed notes after the span they cover, in whole steps; the indexes of
/// the copies, or none when there is nothing to copy or the copies would not fit.
std::optional<std::vector<int>> duplicate(NoteList& notes, const std::vector<int>& indexes,
                                          int steps);
/// Starts on the nearest step, halves away from zero; lengths stay.
void quantize(NoteList& notes, const std::vector<int>& indexes);

/// A note's box on a grid of `stepWidth` pixels a step and `rowHeight` a row.
juce::Rectangle<int> boundsOf(const SeqNote& note, float stepWidth, float rowHeight);
/// The first note under a point, or none.
std::optional<int> noteAt(const NoteList& notes, juce::Point<int> point, float stepWidth,
                          float rowHeight);
/// The note whose corners or centre lie nearest to the point, the earlier on ties.
std::optional<int> nearestNote(const NoteList& notes, juce::Point<int> point, float stepWidth,
                               float rowHeight);
/// The pitch shown at a height.
int pitchAt(int y, float rowHeight);

struct Imported {
    NoteList notes;
    int steps = 0; ///< the pattern's new length
};
/// The notes of all tracks, timed for steps of `stepQuarters` quarter notes. SMPTE timing, and a
/// file without a note, are refused.
Kivo::Result<Imported> fromMidi(const juce::MidiFile& file, double stepQuarters);
/// Reads a file, creating the note-offs that its note-ons lack.
Kivo::Result<juce::MidiFile> readMidiFile(const juce::File& file);

} // namespace SeqNotes
