/// Plays a note sequence from a held key, as note-ons and note-offs for each control tick. Audio
/// thread, and holders of the engine lock.
#pragma once

#include "dsp/core/TickClock.h"
#include "model/preset/Arpeggiator.h"

#include <optional>

class ArpPatternPlayer {
public:
    static constexpr size_t maxNotes = 32;

    struct Note {
        double length = 0.0; ///< units still to sound
        int note = 0;
        int velocity = 0;
        int delay = 0; ///< milliseconds of shuffle
    };

    /// A full list drops what it is given.
    class NoteList {
    public:
        bool isFull() const { return count == maxNotes; }
        bool empty() const { return count == 0; }
        void clear() { count = 0; }
        void add(const Note& note) {
            if (!isFull())
                notes[count++] = note;
        }
        /// The last note takes its place.
        void remove(Note& note) { note = notes[--count]; }

        Note* begin() { return notes.data(); }
        Note* end() { return notes.data() + count; }
        const Note* begin() const { return notes.data(); }
        const Note* end() const { return notes.data() + count; }

    private:
        std::array<Note, maxNotes> notes;
        size_t count = 0;
    };

    /// Valid until the next call.
    struct Events {
        NoteList noteOns, noteOffs;
    };

    struct Tick {
        const Kivo::MoraHostSync* sync = nullptr; ///< the engine's count of ticks
        double beats = 0.0;                       ///< that pass, with the speed modulation applied
        double secondsPerBeat = 0.0;              ///< likewise
        std::optional<int> key;                   ///< the one that the sequence is transposed to
        bool keepsTime = false; ///< the steps pass in silence, with or without a key
        float gateOffset = 0.0f, shuffleOffset = 0.0f;
    };

    /// The settings are read as they change; the sequence is copied. A sequence that differs from
    /// the last one ends its notes and goes on from `position`, in steps.
    const Events& setPattern(const ARP_PRESET& settings, const SEQUENCE_PRESET& sequence,
                             float position);
    const Events& restart();
    const Events& render(const Tick& tick);
    /// Whether all that its last render changed was a clock, which the engine can rest through and
    /// the next render catches up: no sequence, or one that waits for a key with no note sounding.
    bool keepsTimeInClosedForm() const { return sequence.count == 0 || idling; }

private:
    bool adopt(const SEQUENCE_PRESET& stored);
    void seek(float position);
    void clearEvents();
    void endFinishedNotes(double units);
    void startNote(const Kivo::SequenceNote& note, const Tick& tick);

    const ARP_PRESET* settings = nullptr;
    SEQUENCE_PRESET sequence; ///< its `count` and `last` are within range
    int loopLength = 0;       ///< units; 0 plays the sequence once

    int step = 0;              ///< the next to play; beyond the last while waiting for the loop
    double timeLeft = 0.0;     ///< units until then
    double shufflePhase = 0.0; ///< within a pair of steps
    /// While it waits for a key with no note sounding, the shuffle's place is a function of the
    /// ticks since then.
    bool idling = false;
    Kivo::TickClock idleShuffle;
    NoteList sounding;
    Events events;
};
