/*
 * Checks that arpeggiator steps and sequences become MIDI files with the right keys, ticks and
 * track names. The conversion tests build a small preset, convert it and pass the result through
 * `written`, which serialises it in memory and parses the bytes again, so the assertions see what
 * a reader of the file would see. Real files come in where the export picks between steps and
 * sequence, where the target cannot be written, and for the folder of a dragged file.
 */
#include "ui/pages/arpeggiator/PatternMidi.h"
#include "support/MidiFileReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <stdexcept>

namespace Kivo::test {
namespace {

using ReadFile = MidiFileContents;
using Note = MidiFileContents::Note;

ReadFile written(const juce::MidiFile& midi) {
    juce::MemoryOutputStream out;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns no value and would not compile in
    // this function.
    EXPECT_TRUE(midi.writeTo(out, 1));
    return readMidiFile(out.getMemoryBlock());
}

// Speed 2 makes a step a sixteenth, 24 ticks at 96 to the quarter; speed 11 makes it a triplet
// quarter, 64 ticks.
ARP_PRESET arpAt(int speed, int length, int extraOctaves = 0) {
    ARP_PRESET arp;
    arp.speed = int8_t(speed);
    arp.length = int16_t(length);
    arp.extraOctaves = int8_t(extraOctaves);
    return arp;
}

TEST(PatternMidi, AStepPatternBecomesNotesOnItsSteps) {
    ARP_PATTERN_PRESET pattern;
    for (int step = 0; step < 16; ++step)
        pattern.steps[size_t(step)] = {.length = 32, .velocity = 100};
    pattern.steps[1].length = 16;
    const auto file = written(PatternMidi::patternToMidi(arpAt(2, 16, 1), pattern, "Bass"));
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.tracks, 1);
    EXPECT_EQ(file.division, 96);
    EXPECT_EQ(file.trackName, "Bass");
    EXPECT_EQ(file.endOfTrack, 384) << "sixteen sixteenths";
    ASSERT_EQ(file.notes.size(), 16u);
    EXPECT_EQ(file.notes[0], (Note{.key = 48, .velocity = 100, .on = 0, .off = 24}));
    // A length of 32 units fills a step, so the 16 units of step 1 last 12 ticks, from 24 to 36.
    EXPECT_EQ(file.notes[1], (Note{.key = 60, .velocity = 100, .on = 24, .off = 36}))
        << "the next octave, half a step";
    EXPECT_EQ(file.notes[2].key, 48);

    ARP_PATTERN_PRESET gaps;
    gaps.steps[0] = {.length = 32};
    gaps.steps[2] = {.length = 32};
    // Step 2 would be back on key 48 if the octave followed the step number. It gets 60 because it
    // is the second step that sounds.
    const auto skipped = written(PatternMidi::patternToMidi(arpAt(2, 4, 1), gaps, "x"));
    ASSERT_EQ(skipped.notes.size(), 2u);
    EXPECT_EQ(skipped.notes[1].key, 60) << "an empty step does not move the octave on";

    ARP_PATTERN_PRESET one;
    one.steps[3] = {.length = 32};
    EXPECT_EQ(written(PatternMidi::patternToMidi(arpAt(11, 4), one, "x")).notes[0].on, 192)
        << "a triplet quarter lasts two thirds of a beat";
}

TEST(PatternMidi, NotesStayInsideTheKeysAndThePattern) {
    ARP_PATTERN_PRESET pattern;
    // 48 + 3 * 12 + 44 is 128, one above the highest MIDI key.
    pattern.steps[0] = {.length = 32, .octave = 3, .semitone = 44};
    pattern.steps[1] = {.length = 32, .octave = -5, .semitone = -36};
    // Step 3 starts at tick 72 and would sound far past tick 96, where the four steps end; step 6
    // starts beyond them.
    pattern.steps[3] = {.length = 65535};
    pattern.steps[6] = {.length = 32};
    const auto file = written(PatternMidi::patternToMidi(arpAt(2, 4, 3), pattern, "x"));
    ASSERT_EQ(file.notes.size(), 3u) << "the note after the end is left out";
    EXPECT_EQ(file.notes[0].key, 127);
    EXPECT_EQ(file.notes[1].key, 0);
    EXPECT_EQ(file.notes[2].off, 96) << "a long note ends with the pattern";
    EXPECT_EQ(file.endOfTrack, 96);

    EXPECT_TRUE(written(PatternMidi::patternToMidi(arpAt(2, 0), pattern, "x")).notes.empty());
}

TEST(PatternMidi, TheSequenceIsExportedInSeqModeWithinItsRecord) {
    SEQUENCE_PRESET sequence;
    sequence.count = 2;
    sequence.notes[0] = {.delta = 0, .length = 32, .pitch = 0, .velocity = 90};
    sequence.notes[1] = {.delta = 64, .length = 16, .pitch = 12, .velocity = 70};
    auto arp = arpAt(2, 4);
    const auto file = written(PatternMidi::sequenceToMidi(arp, sequence, "Seq"));
    ASSERT_EQ(file.notes.size(), 2u);
    // 64 units are two steps, so the note starts at tick 48, and pitch 12 is counted from key 48.
    EXPECT_EQ(file.notes[1], (Note{.key = 60, .velocity = 70, .on = 48, .off = 60}));
    EXPECT_EQ(file.endOfTrack, 96);

    sequence.count = 32767;
    EXPECT_NO_THROW(written(PatternMidi::sequenceToMidi(arp, sequence, "x")))
        << "a damaged count reads only the record";

    const TempFolder folder;
    ARP_PATTERN_PRESET pattern;
    // One step against two sequence notes, so the note count below tells which of them was
    // written.
    pattern.steps[0] = {.length = 32};
    arp.mode = ArpMode::sequence;
    sequence.count = 2;
    const auto target = folder.file("seq.mid");
    ASSERT_TRUE(PatternMidi::exportMidiFile(arp, pattern, sequence, target));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(target.loadFileAsData(bytes));
    const auto read = readMidiFile(bytes);
    EXPECT_EQ(read.trackName, "seq");
    EXPECT_EQ(read.notes.size(), 2u) << "seq mode writes the sequence, not the steps";
}

TEST(PatternMidi, AFailedExportKeepsTheOldFileAndDragFilesStayPrivate) {
    // A folder in the way of the file cannot be written over, whoever runs the test.
    const TempFolder folder;
    const auto target = folder.file("old.mid");
    ASSERT_TRUE(target.createDirectory());
    ASSERT_TRUE(target.getChildFile("kept").replaceWithText("old"));
    EXPECT_FALSE(PatternMidi::exportMidiFile(arpAt(2, 4), {}, {}, target));
    EXPECT_EQ(target.getChildFile("kept").loadFileAsString(), "old");

    const auto dragged = PatternMidi::dragFileFor("Night/Drive", "../x");
    ASSERT_NE(dragged, juce::File());
    // Slashes are dropped from both names, a space joins them and the dots stay.
    EXPECT_EQ(dragged.getFileName(), "NightDrive ..x.mid");
    const auto parent = dragged.getParentDirectory();
    EXPECT_TRUE(parent.isAChildOf(juce::File::getSpecialLocation(juce::File::tempDirectory)));
    struct stat info{};
    ASSERT_EQ(::stat(parent.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The folder does not belong to `folder`, so the test removes it itself.
    parent.deleteRecursively();
}

} // namespace
} // namespace Kivo::test
