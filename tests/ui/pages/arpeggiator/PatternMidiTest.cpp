#include "ui/pages/arpeggiator/PatternMidi.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <stdexcept>

namespace Kivo::test {
namespace {

/// What a Standard MIDI File holds, as read here byte by byte.
struct ReadFile {
    int format = -1, tracks = 0, division = 0;
    struct Note {
        int on, off, pitch, velocity;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> notes;
    std::string trackName;
    int end = -1;
};

ReadFile readSmf(const juce::MemoryBlock& bytes) {
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    const size_t size = bytes.getSize();
    size_t at = 0;
    const auto need = [&](size_t count) {
        if (at + count > size)
            throw std::runtime_error("cut off");
    };
    const auto word = [&](int width) {
        need(size_t(width));
        uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | data[at++];
        return value;
    };
    const auto variable = [&] {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            need(1);
            const uint8_t byte = data[at++];
            value = value << 7 | (byte & 0x7f);
            if ((byte & 0x80) == 0)
                return value;
        }
        throw std::runtime_error("long number");
    };
    ReadFile file;
    if (word(4) != 0x4d546864 || word(4) != 6)
        throw std::runtime_error("no header");
    file.format = int(word(2));
    file.tracks = int(word(2));
    file.division = int(word(2));
    if (word(4) != 0x4d54726b)
        throw std::runtime_error("no track");
    const size_t trackLength = word(4);
    const size_t trackEnd = at + trackLength;
    std::map<int, ReadFile::Note> sounding;
    int tick = 0;
    uint8_t status = 0;
    while (at < trackEnd) {
        tick += int(variable());
        need(1);
        if (data[at] & 0x80)
            status = data[at++];
        if (status == 0xff) {
            const int type = int(word(1));
            const size_t length = variable();
            need(length);
            if (type == 3)
                file.trackName.assign(reinterpret_cast<const char*>(data + at), length);
            if (type == 0x2f)
                file.end = tick;
            at += length;
            continue;
        }
        const int kind = status & 0xf0;
        const int pitch = int(word(1)), velocity = int(word(1));
        if (kind == 0x90 && velocity > 0) {
            sounding[pitch] = {tick, -1, pitch, velocity};
        } else if (kind == 0x80 || kind == 0x90) {
            auto note = sounding.at(pitch);
            note.off = tick;
            file.notes.push_back(note);
            sounding.erase(pitch);
        }
    }
    if (!sounding.empty())
        throw std::runtime_error("a note hangs");
    std::ranges::sort(file.notes, {}, &ReadFile::Note::on);
    return file;
}

ReadFile written(const juce::MidiFile& midi) {
    juce::MemoryOutputStream out;
    EXPECT_TRUE(midi.writeTo(out, 1));
    return readSmf(out.getMemoryBlock());
}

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
    EXPECT_EQ(file.end, 384) << "sixteen sixteenths";
    ASSERT_EQ(file.notes.size(), 16u);
    EXPECT_EQ(file.notes[0], (ReadFile::Note{0, 24, 48, 100}));
    EXPECT_EQ(file.notes[1], (ReadFile::Note{24, 36, 60, 100})) << "the next octave, half a step";
    EXPECT_EQ(file.notes[2].pitch, 48);

    ARP_PATTERN_PRESET gaps;
    gaps.steps[0] = {.length = 32};
    gaps.steps[2] = {.length = 32};
    const auto skipped = written(PatternMidi::patternToMidi(arpAt(2, 4, 1), gaps, "x"));
    ASSERT_EQ(skipped.notes.size(), 2u);
    EXPECT_EQ(skipped.notes[1].pitch, 60) << "an empty step does not move the octave on";

    ARP_PATTERN_PRESET one;
    one.steps[3] = {.length = 32};
    EXPECT_EQ(written(PatternMidi::patternToMidi(arpAt(11, 4), one, "x")).notes[0].on, 192)
        << "a triplet quarter lasts two thirds of a beat";
}

TEST(PatternMidi, NotesStayInsideTheKeysAndThePattern) {
    ARP_PATTERN_PRESET pattern;
    pattern.steps[0] = {.length = 32, .octave = 3, .semitone = 44};
    pattern.steps[1] = {.length = 32, .octave = -5, .semitone = -36};
    pattern.steps[3] = {.length = 65535};
    pattern.steps[6] = {.length = 32};
    const auto file = written(PatternMidi::patternToMidi(arpAt(2, 4, 3), pattern, "x"));
    ASSERT_EQ(file.notes.size(), 3u) << "the note after the end is left out";
    EXPECT_EQ(file.notes[0].pitch, 127);
    EXPECT_EQ(file.notes[1].pitch, 0);
    EXPECT_EQ(file.notes[2].off, 96) << "a long note ends with the pattern";
    EXPECT_EQ(file.end, 96);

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
    EXPECT_EQ(file.notes[1], (ReadFile::Note{48, 60, 60, 70}));
    EXPECT_EQ(file.end, 96);

    sequence.count = 32767;
    EXPECT_NO_THROW(written(PatternMidi::sequenceToMidi(arp, sequence, "x")))
        << "a damaged count reads only the record";

    const TempFolder folder;
    ARP_PATTERN_PRESET pattern;
    pattern.steps[0] = {.length = 32};
    arp.mode = ArpMode::sequence;
    sequence.count = 2;
    const auto target = folder.file("seq.mid");
    ASSERT_TRUE(PatternMidi::exportMidiFile(arp, pattern, sequence, target));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(target.loadFileAsData(bytes));
    const auto read = readSmf(bytes);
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
    EXPECT_EQ(dragged.getFileName(), "NightDrive ..x.mid");
    const auto parent = dragged.getParentDirectory();
    EXPECT_TRUE(parent.isAChildOf(juce::File::getSpecialLocation(juce::File::tempDirectory)));
    struct stat info{};
    ASSERT_EQ(::stat(parent.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    parent.deleteRecursively();
}

} // namespace
} // namespace Kivo::test
