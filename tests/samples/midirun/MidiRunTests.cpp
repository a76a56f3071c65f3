// The MIDI run of the sample editor, read back by a parser of the file format written here from the
// standard, so that the notes and times are what the six settings say.

#include "samples/midirun/MidiRun.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

struct Note {
    int key = 0, velocity = 0, on = 0, off = 0; ///< ticks
    bool operator==(const Note&) const = default;
};

struct ParsedRun {
    int format = -1, tracks = -1, division = -1;
    std::string trackName;
    std::vector<Note> notes;
    int endOfTrack = -1; ///< tick
};

/// A Standard MIDI File of one track, as the standard lays it out.
ParsedRun parse(const juce::MemoryBlock& bytes) {
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    const size_t size = bytes.getSize();
    size_t at = 0;
    const auto need = [&](size_t count) {
        if (at + count > size)
            throw std::runtime_error("the file ends early");
    };
    const auto word = [&](int count) {
        need(size_t(count));
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | data[at++];
        return value;
    };
    const auto quantity = [&] {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            need(1);
            const uint8_t byte = data[at++];
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return value;
        }
        throw std::runtime_error("a quantity longer than four bytes");
    };

    ParsedRun run;
    if (word(4) != 0x4D546864 || word(4) != 6)
        throw std::runtime_error("no header chunk");
    run.format = int(word(2));
    run.tracks = int(word(2));
    run.division = int(word(2));
    if (word(4) != 0x4D54726B)
        throw std::runtime_error("no track chunk");
    const size_t trackLength = word(4);
    const size_t end = at + trackLength;
    int tick = 0;
    uint8_t status = 0;
    std::map<int, Note> sounding;
    while (at < end) {
        tick += int(quantity());
        need(1);
        if (data[at] >= 0x80) // else the status of the event before runs on
            status = data[at++];
        if (status == 0xFF) {
            const int type = int(word(1));
            const uint32_t length = quantity();
            need(length);
            if (type == 3)
                run.trackName.assign(reinterpret_cast<const char*>(data + at), length);
            at += length;
            if (type == 0x2F) {
                run.endOfTrack = tick;
                break;
            }
        } else if ((status & 0xF0) == 0x90 || (status & 0xF0) == 0x80) {
            if ((status & 0x0F) != 0)
                throw std::runtime_error("a note on another channel than 1");
            const int key = int(word(1)), velocity = int(word(1));
            if ((status & 0xF0) == 0x90 && velocity > 0) {
                sounding[key] = {key, velocity, tick, -1};
            } else {
                auto note = sounding.at(key);
                note.off = tick;
                run.notes.push_back(note);
                sounding.erase(key);
            }
        } else {
            throw std::runtime_error("an event that the run has no use for");
        }
    }
    return run;
}

ParsedRun exported(const MIDIEXPORT_PRESET& settings, const juce::File& file) {
    const auto written = OSHelpers::Samples::exportMidi(settings, file);
    if (!written)
        throw std::runtime_error(written.error().toStdString());
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return parse(bytes);
}

/// The notes that the settings ask for, worked out by hand.
std::vector<Note> expectedNotes(const MIDIEXPORT_PRESET& s) {
    std::vector<Note> notes;
    int quarter = 0;
    for (int key = s.lowNote; key <= s.highNote; key += s.step) {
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
        EXPECT_EQ(run.trackName, "Run");
        EXPECT_EQ(run.notes, expectedNotes(settings));
        EXPECT_EQ(run.notes.size(), count);
        EXPECT_EQ(run.endOfTrack, endOfTrack);
    }
}

TEST(MidiRun, AFailedWriteSaysSoAndLeavesTheOldFile) {
    const TempFolder folder;
    const auto target = folder.file("Kept.midi");
    ASSERT_TRUE(target.replaceWithText("old"));
    {
        const FullDisk full(16);
        EXPECT_FALSE(OSHelpers::Samples::exportMidi({}, target));
    }
    EXPECT_EQ(target.loadFileAsString(), "old");

    const auto plain = folder.file("Plain");
    ASSERT_TRUE(plain.replaceWithText("a file, not a folder"));
    EXPECT_FALSE(OSHelpers::Samples::exportMidi({}, plain.getChildFile("Run.midi")));
    EXPECT_EQ(plain.loadFileAsString(), "a file, not a folder");
}

} // namespace
} // namespace Kivo::test
