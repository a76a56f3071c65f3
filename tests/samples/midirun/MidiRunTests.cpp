// The MIDI run of the sample editor, read back by a reader of the file format written from the
// standard, so that the notes and times are what the six settings say.

#include "samples/midirun/MidiRun.h"
#include "support/FullDisk.h"
#include "support/MidiFileReader.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using Note = MidiFileContents::Note;

MidiFileContents exported(const MIDIEXPORT_PRESET& settings, const juce::File& file) {
    const auto written = OSHelpers::Samples::exportMidi(settings, file);
    // A helper that returns a value cannot use ASSERT, which needs a void function. The exception
    // fails the test and carries the export's own message.
    if (!written)
        throw std::runtime_error(written.error().toStdString());
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return readMidiFile(bytes);
}

/// The notes that the settings ask for, worked out by hand.
std::vector<Note> expectedNotes(const MIDIEXPORT_PRESET& s) {
    std::vector<Note> notes;
    int quarter = 0;
    // The highest note is included if a step lands on it: 60 to 72 by 12 gives two notes, 60 to 71
    // only one. An int lets key pass 127, as in 120 + 12 = 132, and end the loop.
    for (int key = s.lowNote; key <= s.highNote; key += s.step) {
        // Times are in ticks, 96 to the quarter. The gap belongs to the start of the next note,
        // not to the length of this one.
        notes.push_back({key, s.velocity, quarter * 96, (quarter + s.length) * 96});
        quarter += s.length + s.gap;
    }
    return notes;
}

TEST(MidiRun, HoldsExactlyTheNotesThatTheSettingsGive) {
    struct Case {
        MIDIEXPORT_PRESET settings;
        size_t count;
        int endOfTrack;
    };
    // The track ends after the last note's gap, not at its release: the defaults give 11 notes of
    // 8 quarters, 11 * 8 * 96 = 8448 ticks. A range with low above high gives a valid but empty
    // run.
    const Case cases[] = {
        {{}, 11, 8448}, // 36, 42 ... 96, each 4 + 4 quarters
        {{.lowNote = 60, .highNote = 40}, 0, 0},
        {{.lowNote = 120, .highNote = 127, .step = 12}, 1, 8 * 96},
        {{.lowNote = 60, .highNote = 72, .length = 1, .gap = 64, .step = 12, .velocity = 127},
         2,
         2 * 65 * 96},
        {{.lowNote = 60, .highNote = 71, .length = 12, .gap = 1, .step = 12, .velocity = 1},
         1,
         13 * 96},
    };
    const TempFolder folder;
    for (const auto& [settings, count, endOfTrack] : cases) {
        SCOPED_TRACE(testing::Message() << int(settings.lowNote) << ".." << int(settings.highNote)
                                        << " step " << int(settings.step));
        const auto run = exported(settings, folder.file("Run.midi"));
        EXPECT_EQ(run.format, 1);
        EXPECT_EQ(run.tracks, 1);
        EXPECT_EQ(run.division, 96);
        // The track is named after the file, without its extension.
        EXPECT_EQ(run.trackName, "Run");
        EXPECT_EQ(run.notes, expectedNotes(settings));
        // The counts are written out in the table, so a mistake in expectedNotes cannot hide the
        // same mistake in the export.
        EXPECT_EQ(run.notes.size(), count);
        EXPECT_EQ(run.endOfTrack, endOfTrack);
        EXPECT_EQ(run.otherEvents, 0) << "the run holds notes and nothing else";
    }
}

TEST(MidiRun, AFailedWriteSaysSoAndLeavesTheOldFile) {
    const TempFolder folder;
    const auto target = folder.file("Kept.midi");
    ASSERT_TRUE(target.replaceWithText("old"));
    {
        // Lives only in this block, so the disk is usable again when the old content is read back.
        const FullDisk full(16);
        EXPECT_FALSE(OSHelpers::Samples::exportMidi({}, target));
    }
    EXPECT_EQ(target.loadFileAsString(), "old");

    const auto plain = folder.file("Plain");
    ASSERT_TRUE(plain.replaceWithText("a file, not a folder"));
    // The parent of the target is a plain file, so the export cannot create its folder and must
    // not replace that file either.
    EXPECT_FALSE(OSHelpers::Samples::exportMidi({}, plain.getChildFile("Run.midi")));
    EXPECT_EQ(plain.loadFileAsString(), "a file, not a folder");
}

} // namespace
} // namespace Kivo::test
