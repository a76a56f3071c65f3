/// What the arpeggiator's step grid does to its pattern, as pure functions over the records: where
/// a note lies on the grid, which note a point hits, and the moves, copies and transpositions of
/// the grid's commands and drags. Any thread that owns the records.
#pragma once

#include "model/preset/Arpeggiator.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace ArpPattern {

inline constexpr int highestPitch = 44, lowestPitch = -36;   ///< semitones
inline constexpr int pitchRows = highestPitch - lowestPitch; ///< semitone rows of the grid
inline constexpr int newLength = Kivo::arpUnitsPerStep;
inline constexpr int newVelocity = 127;
inline constexpr int shortestLength = Kivo::arpUnitsPerStep / 4; ///< a quarter step
inline constexpr int maxSteps = ARP_PATTERN_PRESET::maxSteps;
/// Notes are this high on the grid, and the grid's top row leaves room for them.
inline constexpr int noteHeight = 22;

/// The pattern's length as stored, within what the record holds.
int lengthOf(const ARP_PRESET& arp);
/// Whole steps that a note covers: its length rounded up.
int stepsCovered(const Kivo::ArpStep& step);
/// The first step after the note, at most the record's end.
int endOf(const ARP_PATTERN_PRESET& pattern, int step);
/// The note that sounds at the step: the step's own, or an earlier one that reaches over it; -1
/// for none.
int noteCovering(const ARP_PATTERN_PRESET& pattern, int step);
/// Every note that starts before the pattern's end.
std::vector<int> notesOf(const ARP_PATTERN_PRESET& pattern, int numSteps);

/// Whether the note at the step sounds at a play position, in steps.
bool soundsAt(const ARP_PATTERN_PRESET& pattern, int step, float position);
/// The note that sounds at a play position; -1 for none.
int soundingStep(const ARP_PATTERN_PRESET& pattern, int numSteps, float position);

/// Where the grid draws a note: `stepWidth` pixels a step, in a grid `height` pixels high.
juce::Rectangle<int> noteBounds(int step, const Kivo::ArpStep& note, float stepWidth, int height);
/// The first note in step order whose bounds hold the point.
std::optional<int> noteAt(const ARP_PATTERN_PRESET& pattern, int numSteps, juce::Point<int> point,
                          float stepWidth, int height);
/// The note whose corners or centre lie nearest the point; none for an empty pattern.
std::optional<int> nearestNote(const ARP_PATTERN_PRESET& pattern, int numSteps,
                               juce::Point<int> point, float stepWidth, int height);
/// The pitch of a new note pressed at height y: the octave of that row, within the limits.
int octavePitchAt(int y, int height);
/// Semitone rows between two heights, as a drag counts them: positive upwards.
int semitonesBetween(int fromY, int toY, int height);

/// Stores the whole offset in the semitone byte; true when the step changed.
bool setPitch(Kivo::ArpStep& step, int pitch);

/// Moves the notes at the steps (and what lies between them) by `delta` steps as one block, as
/// far as the neighbouring notes and the pattern's ends leave room. Returns the distance moved.
int moveBlock(ARP_PATTERN_PRESET& pattern, int numSteps, const std::vector<int>& steps, int delta);
/// Copies the selected notes right after the last of them; returns the copies, or none when they
/// would run past the pattern's end or nothing is selected.
std::optional<std::vector<int>> duplicate(ARP_PATTERN_PRESET& pattern, int numSteps,
                                          const std::vector<int>& selected);
/// A note's length after a drag by `delta` units: at least a quarter step, at most up to the next
/// note or the pattern's end.
int resizedLength(const ARP_PATTERN_PRESET& pattern, int numSteps, int step, int originalLength,
                  int delta);

} // namespace ArpPattern
