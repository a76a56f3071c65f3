/*
 * Audio files are built in memory, written to a temporary folder and read back through
 * readSampleFile, whose result carries either the samples with their header info or the text of an
 * error. Damaged files are made by patching or cutting the bytes of a sound WAV, so the patches
 * depend on where toWav puts its chunks. LogCapture shows which lines a refusal adds to the log.
 * Two smaller readers are checked as well: the note in a file name and the frame size of a
 * wavetable.
 */
#include "samples/sources/SourceFiles.h"
#include "support/Folders.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;

// The file gives a root and a loop, and both are checked against what is possible. A loop of
// 1000-9000 in 5000 frames ends at 5000, one that starts at 5000 or runs backwards is dropped, and
// 0-0 means the whole sample. A root of 200 becomes 0. A note in the name wins over the root, so
// D1 gives 50, but C9 would be 144, above 127, and leaves the 60.
TEST(AudioHeaders, ReadLoopsAndRootsAndDropImpossibleOnes) {
    const Frames frames = countingFrames(5000);
    const struct {
        const char* name;
        AudioFile audio;
        const char* expected; ///< channels, root, frames, loop
    } cases[] = {
        {"a.wav", {{frames}}, "1 0 5000 off 0-5000"},
        {"a.WAV", {{frames, frames}, 60, {{1000, 2000}}}, "2 60 2000 on 1000-2000"},
        {"a.wav", {{frames}, 60, {{1000, 9000}}}, "1 60 5000 on 1000-5000"},
        {"a.wav", {{frames}, 200, {{5000, 6000}}}, "1 0 5000 off 0-5000"},
        {"a.wav", {{frames}, 60, {{3000, 2000}}}, "1 60 5000 off 0-5000"},
        {"a.wav", {{frames}, 60, {{0, 0}}}, "1 60 5000 on 0-5000"},
        {"a D1.wav", {{frames}, 60}, "1 50 5000 off 0-5000"},
        {"a C9.wav", {{frames}, 60}, "1 60 5000 off 0-5000"},
        {"a.aif", {{frames}, {}, {{1000, 3000}}}, "1 0 5000 on 1000-3000"},
        {"a.aif", {{frames, frames}, {}, {{3000, 1000}}}, "2 0 5000 off 0-5000"},
    };

    const TempFolder folder;
    for (const auto& [name, audio, expected] : cases) {
        writeAudio(folder.file(name), audio);
        const auto sample = readSampleFile(folder.file(name));
        ASSERT_TRUE(sample) << expected;
        const auto& info = sample->info;
        EXPECT_EQ(fmt::format("{} {} {} {} {}-{}", info.stereo + 1, info.rootKey, info.frameCount,
                              info.looped ? "on" : "off", info.loopStart, info.loopEnd),
                  expected);
        // The loop 1000-2000 of the WAV case cuts the sample at 2000 frames, so the expected
        // length comes from the info and not from the 5000 that were written.
        EXPECT_EQ(sample->left, countingFrames(int(info.frameCount)));
    }
}

TEST(AudioHeaders, FloatsAreScaledTruncatedAndLimited) {
    const float values[] = {0.5f, -0.5f, 1.5f, -1.5f, NAN};
    // Ten silent 16-bit frames take 20 bytes, just the room that five 32-bit floats need.
    auto wav = AudioFile{{Frames(2 * std::size(values))}}.toWav();
    // The 16 bytes of the format chunk start at byte 20: format 3 is float, with one channel,
    // 44100 frames and 176400 bytes a second, 4 bytes a frame and 32 bits a sample.
    std::memcpy(&wav[20], std::array<uint32_t, 4>{3 | 1 << 16, 44100, 176400, 4 | 32 << 16}.data(),
                16);
    std::memcpy(&wav[wav.size() - sizeof values], values, sizeof values);

    const TempFolder folder;
    writeBytes(folder.file("a.wav"), wav);
    // 0.5 * 32767 is 16383.5 and loses its fraction toward zero, values beyond full scale stop at
    // the 16-bit limits, and NAN becomes silence.
    EXPECT_THAT((*readSampleFile(folder.file("a.wav"))).left,
                ElementsAre(16383, -16383, 32767, -32768, 0));
}

TEST(AudioHeaders, ABadFileIsRefusedWithItsReason) {
    const Frames frames(1000);
    // The second copy is taken before the first is shortened, so it keeps all its bytes and
    // differs in its size field alone.
    auto cut = AudioFile{{frames}}.toWav(), oversized = cut;
    cut.resize(1000);
    // Data of 2000 bytes now claims 0x700007D0, nearly 1.9 billion.
    oversized[oversized.size() - 2 * frames.size() - 1] = 0x70; // the top byte of the data's size

    const TempFolder folder;
    const auto file = folder.file("a.wav");
    const auto path = file.getFullPathName().toStdString();
    const struct {
        Bytes bytes;
        std::string reason;
        std::vector<std::string> logged = {};
    } cases[] = {{Bytes(100, 7), "Can not open: " + path},
                 {cut, "Can not read: " + path},
                 {oversized, "Can not read header: " + path},
                 {AudioFile{std::vector(6, frames)}.toWav(),
                  "Can not read header: " + path,
                  {"too many channels (only mono or stereo allowed)"}}};

    for (const auto& [bytes, reason, logged] : cases) {
        writeBytes(file, bytes);
        // A capture for each case, made after the file is written, so that lines of an earlier
        // case can't count here.
        const LogCapture log;
        EXPECT_EQ(readSampleFile(file).error().toStdString(), reason);
        EXPECT_EQ(log.errors(), logged);
    }

    // A few hundred bytes whose loop or marker chunk claims gigabytes, or whose marker chunk of
    // ten bytes claims 65,535 markers: the audio library would reserve them and take minutes over
    // the loops or markers that it believes are there.
    for (const char* name : {"LongSamplerChunk.wav", "LongMarkerChunk.aif", "ManyMarkers.aif"}) {
        const auto forged = folder.file(name);
        fixture(juce::String("samples/fixtures/") + name).copyFileTo(forged);
        const auto forgedPath = forged.getFullPathName().toStdString();
        const LogCapture log;
        EXPECT_EQ(readSampleFile(forged).error().toStdString(), "Can not open: " + forgedPath);
        EXPECT_EQ(log.errors(),
                  std::vector<std::string>{"A chunk runs past the end of " + forgedPath});
    }
}

TEST(AudioHeaders, XmlChunksAreNeverParsed) {
    // The audio library's XML parser reads past the end of an entity or a character that is cut
    // short; whole text must open as well.
    const TempFolder folder;
    for (const std::string_view xml :
         {"<BWFXML>&#X", "<BWFXML>\xd8", "<BWFXML><NOTE>Fl\u00fcgel</NOTE></BWFXML>"}) {
        for (const char* id : {"iXML", "axml"}) {
            auto described = AudioFile{{countingFrames(100)}}.toWav();
            ByteWriter chunk;
            chunk.writeText(id, 4);
            // The size leaves out the padding: 11 bytes of text are stored as 11, though a twelfth
            // byte follows to keep the chunk even.
            chunk.write(uint32_t(xml.size()));
            chunk.writeBytes(asBytes(xml));
            chunk.padTo(2);
            described.insert(described.end(), chunk.bytes().begin(), chunk.bytes().end());
            // RIFF counts what follows its first eight bytes, so the appended chunk has to be
            // added to that size.
            const auto riffSize = uint32_t(described.size() - 8);
            std::memcpy(&described[4], &riffSize, sizeof riffSize);

            writeBytes(folder.file("described.wav"), described);
            const auto sample = readSampleFile(folder.file("described.wav"));
            ASSERT_TRUE(sample) << id << " " << xml;
            EXPECT_EQ(sample->left, countingFrames(100));
        }
    }
}

TEST(AudioHeaders, FindTheLastNoteInAName) {
    // C2 is 60, so a note is (octave + 3) * 12 plus its step: A#1 is 48 + 10. H stands for B, as
    // in h3 = 72 + 11. A note that starts the name, sits in the folder or the extension, or lacks
    // its octave doesn't count.
    const std::pair<const char*, int> names[] = {{"Piano C2.wav", 60},   {"Pad_A#1 soft.aif", 58},
                                                 {"Bass E-1.wav", 28},   {"C3.wav", -1},
                                                 {"x c1 to h3.wav", 83}, {"dir G2/Lead.wav", -1},
                                                 {"Lead F#.wav", -1},    {"x I2.wav", -1},
                                                 {"Hit.b2", -1},         {"", -1}};
    for (const auto& [name, note] : names)
        EXPECT_EQ(parseNoteFromFileName(name), note) << name;
}

TEST(AudioHeaders, FindAWavetablesFrameSizeInAFileOfAnyLength) {
    const auto wav = AudioFile{.channels = {Frames(4)}, .frameSize = 2048}.toWav();
    // One past the last digit: a file cut before this point holds at most "204", which must not
    // pass for 2048.
    const size_t endOfSize = asText(wav).find("2048") + 4;

    const TempFolder folder;
    const auto file = folder.file("a.wav");
    for (size_t size = 1; size <= wav.size(); ++size) {
        writeBytes(file, ByteSpan(wav).first(size));
        EXPECT_EQ(getWavetableSize(file) == 2048, size >= endOfSize) << size;
    }
    writeAudio(file, {{Frames(4)}});
    EXPECT_EQ(getWavetableSize(file), 0);
}
