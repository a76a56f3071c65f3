/// Which note an arpeggiator plays next: the held keys in the order of its mode, over its octaves
/// and under its step pattern. Audio thread, and holders of the engine lock.
#pragma once

#include "framework/notes/MidiChannel.h"
#include "model/preset/Arpeggiator.h"

class ArpEngine {
public:
    explicit ArpEngine(const Kivo::MidiChannel& keys) : keys(keys) {}

    /// Takes a copy of the settings and of the pattern.
    void renderPattern(const ARP_PRESET& settings, const ARP_PATTERN_PRESET& pattern);
    /// Lists the keys that are held now.
    void sortNotes();
    /// Back to the first note, octave and step. The list stays.
    void clearNotes() { walk = {}; }
    /// The same, with the list emptied.
    void reset();

    /// The note of the next step, or none for a rest.
    std::optional<int> nextStep();

    Kivo::ArpMode getMode() const { return mode; }
    std::span<const Kivo::HeldNote> notes() const { return std::span(sorted).first(count); }

    // Of the step just made.
    int getTranspose() const { return walk.transpose; } ///< semitones for the notes of a chord
    int getVelocity() const { return walk.velocity; }
    float getGate() const { return walk.gate; } ///< the note's length in steps
    int getLastStep() const { return walk.lastStep; }
    int getNextStep() const { return walk.step; }

private:
    struct Walk {
        size_t noteIndex = 0;
        int octave = 0;      ///< of the next note
        int chordOctave = 0; ///< of the last one
        int step = 0, lastStep = 0;
        int transpose = 0;
        int velocity = 127;
        float gate = 1.0f;
    };

    int nextNote();
    void nextOctave();

    const Kivo::MidiChannel& keys;
    Kivo::ArpMode mode = Kivo::ArpMode::up;
    Kivo::ArpKeyFilter keyFilter = Kivo::ArpKeyFilter::all;
    int octaves = 1;
    int length = 0; ///< steps; 0 plays without a pattern
    int loopStart = 0;
    ARP_PATTERN_PRESET pattern;

    /// Up and down visits every key but the two outer ones twice.
    std::array<Kivo::HeldNote, 2 * Kivo::numMidiNotes - 2> sorted;
    size_t count = 0;
    Walk walk;
};

namespace Kivo {

/// The key that a filter picks from the held ones; none for a filter that passes them all.
std::optional<HeldNote> filterKeys(const MidiChannel& keys, ArpKeyFilter filter);

} // namespace Kivo
