// The sequencer's note model as tables: what the stored sequence holds after an edit, what a
// damaged one decodes to, the room that moves and duplicates have, and the notes of MIDI files.

#include "ui/parts/patterns/sequencer/SequenceNotes.h"

#include <gtest/gtest.h>

namespace {

using namespace SeqNotes;

// Each note is {MIDI note, velocity, tick on, tick off}. A negative off tick leaves the note-on
// without its note-off, and an endTick of 0 or more adds a second track that holds nothing but its
// end.
juce::MidiFile fileOf(std::initializer_list<std::array<int, 4>> notes, int ticksPerQuarter = 96,
                      int endTick = -1) {
    juce::MidiMessageSequence track;
    for (const auto& [note, velocity, on, off] : notes) {
        // The cast selects JUCE's overload with velocities from 0 to 127; the other one takes a
        // float from 0 to 1.
        track.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t(velocity)), on);
        if (off >= 0)
            track.addEvent(juce::MidiMessage::noteOff(1, note), off);
    }
    track.updateMatchedPairs();
    juce::MidiFile file;
    file.setTicksPerQuarterNote(ticksPerQuarter);
    file.addTrack(track);
    if (endTick >= 0) {
        juce::MidiMessageSequence conductor;
        conductor.addEvent(juce::MidiMessage::endOfTrack(), endTick);
        file.addTrack(conductor);
    }
    return file;
}

TEST(SequenceNotes, TheStoredSequenceIsSortedAndKnowsItsLoop) {
    // Two notes at one start go lower pitch first, the second 0 units after the first.
    auto record = encode({{64, 32, 7, 100}, {64, 16, 3, 90}, {0, 32, 0, 127}}, 16, 0);
    EXPECT_EQ(record.count, 3);
    // The record stores the gap to the previous note, not the start: 64 units from the note at 0,
    // then 0 for the second note at 64. Inserting or moving a note thus affects the gap of the
    // note after it.
    EXPECT_EQ(record.notes[1], (Kivo::SequenceNote{64, 16, 3, 90}));
    EXPECT_EQ(record.notes[2], (Kivo::SequenceNote{0, 32, 7, 100}));
    EXPECT_EQ(record.firstLooped, 0) << "with loop start 0, any first note";
    EXPECT_EQ(record.last, 2);
    // The wrap is the time from the last note's start to the first looped note in the next pass:
    // 512 - 64 = 448 to the pattern's end, plus 0 from the loop start to that note.
    EXPECT_EQ(record.wrap, 16 * 32 + 0 - (0 + 64));

    struct Case {
        NoteList notes;
        int steps, loopStart;
        int firstLooped, last, wrap;
    };
    // In the third case the loop starts at 4 * 32 = 128. From the last note at 160 it is 352 to
    // the end and 32 more from the loop start to the same note, 384 in all. Where there is no such
    // note, the index is -1.
    const Case cases[] = {
        // A note that starts at the pattern's end is not its last.
        {{{0, 32, 0, 127}, {512, 32, 0, 127}}, 16, 0, 0, 0, 512},
        // No note at or after the loop start: no looped note and no wrap.
        {{{0, 32, 0, 127}}, 16, 4, -1, 0, 0},
        {{{0, 32, 0, 127}, {160, 32, 0, 127}}, 16, 4, 1, 1, 512 + 160 - (128 + 160)},
        {{}, 16, 0, -1, -1, 0},
    };
    for (const auto& c : cases) {
        const auto stored = encode(c.notes, c.steps, c.loopStart);
        EXPECT_EQ(stored.firstLooped, c.firstLooped) << c.notes.size();
        EXPECT_EQ(stored.last, c.last) << c.notes.size();
        EXPECT_EQ(stored.wrap, c.wrap) << c.notes.size();
    }
    const auto empty = encode({}, 16, 0);
    EXPECT_EQ(empty.count, 0);
    // The last slot of an empty record: unused slots hold no gap, length or pitch, and a velocity
    // of 127.
    EXPECT_EQ(empty.notes[1023], (Kivo::SequenceNote{0, 0, 0, 127}));
}

TEST(SequenceNotes, DecodingTakesNoMoreThanTheRecordHolds) {
    // Already in stored order, since encode sorts and an unsorted list would not come back equal.
    // The last note starts while the second still sounds, and the pitches are the lowest and
    // highest that the moves below allow.
    const NoteList notes{{0, 32, -48, 127}, {32, 64, 79, 1}, {40, 4, 0, 64}};
    EXPECT_EQ(decode(encode(notes, 16, 0)), notes);
    SEQUENCE_PRESET damaged;
    // The count comes from a stored record and may be anything: above the 1024 slots it is cut,
    // below zero it means no notes.
    for (const int count : {32767, 1025, -5, 0}) {
        damaged.count = int16_t(count);
        EXPECT_LE(decode(damaged).size(), size_t(maxNotes)) << count;
    }
    damaged.count = 32767;
    EXPECT_EQ(decode(damaged).size(), size_t(maxNotes));
    damaged.count = -5;
    EXPECT_TRUE(decode(damaged).empty());
}

TEST(SequenceNotes, MovesStopAtTheEdgesAndKeepTheNotesDistances) {
    struct Case {
        NoteList notes;
        int dStart, dPitch;
        NoteList moved;
    };
    // The note nearest to an edge limits the whole group. In the first case 75 can rise by 4 to
    // 79, so 70 rises by 4 as well and not by 12; in the second -40 can fall by 8 to -48, so -30
    // ends at -38.
    const Case cases[] = {
        {{{0, 32, 70, 127}, {32, 32, 75, 127}}, 0, 12, {{0, 32, 74, 127}, {32, 32, 79, 127}}},
        {{{0, 32, -40, 127}, {32, 32, -30, 127}}, 0, -12, {{0, 32, -48, 127}, {32, 32, -38, 127}}},
        {{{0, 32, 0, 127}}, -32, 0, {{0, 32, 0, 127}}},
        {{{448, 64, 0, 127}}, 64, 0, {{448, 64, 0, 127}}}, // it already ends at the pattern's end
        {{{100, 32, 0, 127}}, 4, 0, {{104, 32, 0, 127}}},
    };
    for (const auto& c : cases) {
        auto notes = c.notes;
        std::vector<int> all(notes.size());
        std::iota(all.begin(), all.end(), 0);
        move(notes, c.notes, all, c.dStart, c.dPitch, 16);
        EXPECT_EQ(notes, c.moved) << c.dStart << " " << c.dPitch;
    }
    auto notes = NoteList{{0, 32, 0, 127}};
    EXPECT_EQ(move(notes, notes, {}, 32, 5, 16), 0) << "nothing listed, nothing moves";
    // Index 7 does not exist in a list of one note; it must be ignored and not read past the end.
    EXPECT_EQ(move(notes, notes, {7}, 32, 5, 16), 0);
    EXPECT_EQ(notes, (NoteList{{0, 32, 0, 127}}));
}

TEST(SequenceNotes, DuplicatesFollowTheirSpanOrAreRefused) {
    NoteList notes;
    for (int step = 0; step < 4; ++step)
        notes.push_back({step * 32, 32, step, 127});
    // The four notes span 4 steps, so the copies start 128 units later. They are appended, which
    // leaves the indexes of the old notes valid, and the result lists the new ones.
    auto copies = duplicate(notes, {0, 1, 2, 3}, 16);
    ASSERT_TRUE(copies);
    EXPECT_EQ(*copies, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(notes[4].start, 4 * 32);
    EXPECT_EQ(notes[7].start, 7 * 32);

    // The span counts from the first start to the last end, gap included: steps 12 to 16, so the
    // copies would begin where the pattern ends.
    NoteList late{{12 * 32, 32, 0, 127}, {15 * 32, 32, 0, 127}};
    EXPECT_FALSE(duplicate(late, {0, 1}, 16)) << "the copies would end past the pattern";
    EXPECT_FALSE(duplicate(late, {}, 16)) << "nothing selected";
    // A copy of the first note would fit in time, from 32 to 64, so the number of notes alone is
    // the reason for the refusal.
    NoteList full(size_t(maxNotes), {0, 32, 0, 127});
    EXPECT_FALSE(duplicate(full, {0}, 16)) << "no room for a 1025th note";
}

TEST(SequenceNotes, QuantizeMovesStartsToTheNearestStep) {
    // In steps these starts are 0.47, 0.5, 1.5 and 3.125. The 16 tells the rounding rules apart:
    // half to even would give 0, while 48 gives 64 under both.
    NoteList notes{{15, 8, 0, 127}, {16, 8, 0, 127}, {48, 8, 0, 127}, {100, 8, 0, 127}};
    quantize(notes, {0, 1, 2, 3});
    EXPECT_EQ(notes[0].start, 0);
    EXPECT_EQ(notes[1].start, 32) << "halves go away from zero";
    EXPECT_EQ(notes[2].start, 64);
    EXPECT_EQ(notes[3].start, 96);
    EXPECT_EQ(notes[3].length, 8);
}

TEST(SequenceNotes, ThePointFindsItsNoteAndTheNearestOne) {
    // Pitch 79 is the top row, so pitch 70 lies 9 rows down at y 90. A start of 64 units is step
    // 2, at x 40.
    const NoteList notes{{0, 32, 79, 127}, {64, 32, 70, 127}};
    // 20 pixels a step, 10 a row: note 1 spans x 40..60, rows 9..10.
    EXPECT_EQ(boundsOf(notes[1], 20.0f, 10.0f), juce::Rectangle<int>(40, 90, 20, 10));
    EXPECT_EQ(noteAt(notes, {45, 95}, 20.0f, 10.0f), 1);
    EXPECT_FALSE(noteAt(notes, {45, 85}, 20.0f, 10.0f));
    EXPECT_FALSE(noteAt(notes, {45, 95}, 0.0f, 10.0f)) << "a grid without width finds nothing";
    EXPECT_EQ(nearestNote(notes, {300, 300}, 20.0f, 10.0f), 1);
    EXPECT_EQ(nearestNote(notes, {0, 0}, 20.0f, 10.0f), 0);
    EXPECT_FALSE(nearestNote({}, {0, 0}, 20.0f, 10.0f));
}

TEST(SequenceNotes, MidiFilesBecomeNotesOrAreRefused) {
    // At 1/16 a step is a quarter of a quarter note: 24 ticks, 32 units.
    constexpr double sixteenth = 0.25;
    // MIDI note 60 becomes pitch 12, so pitch 0 is MIDI note 48. The second note lasts one tick,
    // 1.33 units, and is stored as 1. It ends just after step 2, which rounds the pattern up to 3
    // steps.
    const auto plain = fromMidi(fileOf({{60, 100, 0, 24}, {72, 90, 48, 49}}), sixteenth);
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(plain->notes, (NoteList{{0, 32, 12, 100}, {64, 1, 24, 90}}))
        << "a note shorter than 2 units lasts 1";
    EXPECT_EQ(plain->steps, 3);

    // The note ends after one step, but the second track ends at tick 240, and 240 / 24 = 10.
    const auto conductor = fromMidi(fileOf({{60, 100, 0, 24}}, 96, 24 * 10), sixteenth);
    ASSERT_TRUE(conductor);
    EXPECT_EQ(conductor->steps, 10) << "the conductor track's end sets the length";

    const auto longFile =
        fromMidi(fileOf({{60, 100, 0, 24}, {62, 100, 24 * 300, 24 * 301}}), sixteenth);
    ASSERT_TRUE(longFile);
    EXPECT_EQ(longFile->steps, 256);
    EXPECT_EQ(longFile->notes.size(), 2u) << "notes past 256 steps stay";

    // 65535 units are 2048 steps; a gap beyond that ends the import, a longer note is cut.
    const auto gaps =
        fromMidi(fileOf({{60, 100, 0, 24 * 3000}, {62, 100, 24 * 2100, 24 * 2101}}), sixteenth);
    // The second note starts 2100 steps after the first, 67200 units, which the stored gap cannot
    // hold, so it is left out. The first lasts 3000 steps, or 96000 units, and is cut to the
    // longest length that fits.
    ASSERT_TRUE(gaps);
    ASSERT_EQ(gaps->notes.size(), 1u);
    EXPECT_EQ(gaps->notes[0].length, longestStored);

    EXPECT_FALSE(fromMidi(fileOf({{60, 100, 0, -1}}), sixteenth)) << "an unmatched note-on";
    EXPECT_FALSE(fromMidi(fileOf({}), sixteenth)) << "no notes";
    // The same note is accepted above with ticks per quarter note, so the time format alone causes
    // the refusal.
    juce::MidiFile smpte = fileOf({{60, 100, 0, 24}});
    smpte.setSmpteTimeFormat(25, 40);
    EXPECT_FALSE(fromMidi(smpte, sixteenth)) << "frames, not beats";
}

} // namespace
