/*
 * Checks how sample names turn into playable audio, or into a status and a log line. The fixture
 * builds one pack in which each kind of source has its own frame count, so a result shows where it
 * came from. The tests pass names to loadSamples as a batch or to loadSample singly, then compare
 * the multisample, the status and the captured lines. A LogCapture has to exist before the load
 * whose lines are checked.
 */
#include "framework/caches/ProductCache.h"
#include "samples/Zones.h"
#include "samples/loading/SampleLoader.h"
#include "samples/sources/Converter.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The pack "Pack" has the bank "Bank", the folder "Folder" and the wavetable file "&Table".
class SampleLoading : public testing::Test {
protected:
    SampleLoading() {
        writeAudio(library.samples("Pack/wav/Bank/a.wav"), {{Frames(10)}});
        convertWavToLmr("Pack", std::atomic(false));
        // With its wav folder gone, "Pack/Bank" can only come from the converted bank. "Folder" is
        // written after the conversion, so it exists only as a folder. The lengths 10 and 20 tell
        // the two apart.
        library.samples("Pack/wav/Bank").deleteRecursively();
        writeAudio(library.samples("Pack/wav/Folder/a.wav"), {{Frames(20)}});
        writeAudio(library.samples("Pack/wav/&Table.WAV"), {{countingFrames(64)}});
    }

    SampleLibrary library;
};

} // namespace

TEST_F(SampleLoading, LoadsEachSampleOnceAndCarriesOnAfterAFailure) {
    // Requests 0 and 3 name one bank in different case, 1 names a pack that does not exist, and 5
    // asks for the bank as a wavetable.
    const SampleRequest requests[] = {{0, "Pack/Bank"},
                                      {1, "Gone/Bank"},
                                      {2, "Pack/Folder"},
                                      {3, "PACK/bank"},
                                      {4, "Pack/&Table", SampleUse::wavetable},
                                      {5, "Pack/Bank", SampleUse::wavetable}};
    std::atomic<uint32_t> progress = 0;
    const LogCapture log;
    const auto loaded = loadSamples(requests, {.progress = &progress});

    EXPECT_THAT(describe(loaded[0]), ElementsAre("0: 0 (0-127) 10"));
    EXPECT_EQ(loaded[1].status, LoadStatus::unknownExpansion);
    EXPECT_EQ(loaded[1].missingFolder, "Gone");
    EXPECT_THAT(describe(loaded[2]), ElementsAre("0: 0 (0-127) 20"));
    EXPECT_EQ(loaded[3].multisample, loaded[0].multisample);
    EXPECT_TRUE(loaded[4].wavetable);
    EXPECT_EQ(loaded[5].status, LoadStatus::corrupt);
    EXPECT_EQ(progress, 10u);
    // The matcher takes the whole list, so request 5 is corrupt without an error line of its own.
    // Oscillators are counted from one in the log: index 1 appears as Osc2.
    EXPECT_THAT(log.errors(), ElementsAre("Osc2 = Unknown expansion:Gone/Bank"));

    for (const auto& sample : loadSamples(requests, {.shouldStop = [] { return true; }}))
        EXPECT_FALSE(sample.hasAudio());
}

TEST_F(SampleLoading, FindsNamesInAnyCaseAndWarnsOfABanksSpelling) {
    const LogCapture log;
    EXPECT_TRUE(loadSample({0, "pack/Bank"}).multisample);
    EXPECT_TRUE(loadSample({0, "Pack/FOLDER"}).multisample);
    EXPECT_THAT(log.warnings(), IsEmpty());
    // Only the case of the bank's own name is worth a warning. The pack's name and a folder's
    // name, both misspelt above, load silently.
    EXPECT_TRUE(loadSample({0, "Pack/BANK"}, {.presetName = "Init"}).multisample);
    EXPECT_THAT(log.warnings(),
                ElementsAre("Sample name is stored with wrong case: Init Pack/BANK"));
}

TEST_F(SampleLoading, WhatCannotBePlayedGivesItsStatusAndLine) {
    // This folder holds real audio, so a name that climbed out of the pack would find something to
    // load and the test would notice.
    const auto outside = library.samples("Other/wav/Secret");
    writeAudio(outside.getChildFile("a.wav"), {{Frames(10)}});
    // 31 and 32 bytes lie on either side of a limit: the shorter file counts as missing, while the
    // longer one is read and found corrupt.
    writeBytes(library.samples("Pack/Short.lmr"), Bytes(31));
    writeBytes(library.samples("Pack/Zeros.lmr"), Bytes(32));
    writeBytes(library.samples("Pack/Huge.lmr"), Bytes(32));
    // Extends the 32 bytes to 64 GiB. The shift needs the 64-bit literal, since 1 << 36 does not
    // fit an int.
    std::filesystem::resize_file(library.samples("Pack/Huge.lmr").getFullPathName().toStdString(),
                                 1ull << 36);
    library.samples("Pack/wav/Empty").createDirectory();
    writeBytes(library.samples("Pack/wav/&Text.wav"), Bytes(100, 'x'));
    writeAudio(library.samples("Pack/wav/&Surround.wav"), {std::vector(6, Frames(64))});
    writeAudio(library.samples("Pack/wav/&Empty.wav"), {{Frames()}});
    // 64 samples do not fill one table frame of 65, so no frame is left. The next file goes the
    // other way: 20000 samples in frames of 2 make 10000 frames.
    writeAudio(library.samples("Pack/wav/&Wide.wav"), {.channels = {Frames(64)}, .frameSize = 65});
    writeAudio(library.samples("Pack/wav/&Many.wav"),
               {.channels = {Frames(20000)}, .frameSize = 2});
    auto cut = AudioFile{{Frames(2048)}}.toWav();
    // The header still announces 2048 frames, but the data ends long before them.
    writeBytes(library.samples("Pack/wav/&Cut.wav"), ByteSpan(cut).first(500));

    using enum LoadStatus;
    // A null reason means that no error may be logged at all. The name is a std::string because
    // one row is put together from an absolute path at run time.
    const struct {
        std::string name;
        LoadStatus status;
        const char* reason;
    } cases[] = {
        {"Pack/None", missing, "Missing"},
        {"Pack/Short", missing, "Missing"},
        {"Pack/Zeros", corrupt, nullptr},
        {"Pack/Huge", outOfMemory, "Out of memory"},
        {"Pack/Empty", missing, "Missing"},
        {"Pack/../../Other/wav/Secret", missing, "Missing"},
        {"Pack/../Pack/Bank", missing, "Missing"},
        {"Pack/" + outside.getFullPathName().toStdString(), missing, "Missing"},
        {"Pack/~", missing, "Missing"},
        {"User Samples/None", missing, nullptr},
        {"Pack/&Text", missing, "Can't create reader"},
        {"Pack/&Surround", corrupt, "No loop point"},
        {"Pack/&Cut", corrupt, "Corrupt"},
        {"Pack/&Empty", corrupt, nullptr},
        {"Pack/&Wide", corrupt, nullptr},
        {"Pack/&Many", outOfMemory, "Out of memory"},
    };
    for (const auto& [name, status, reason] : cases) {
        SCOPED_TRACE(name);
        const LogCapture log;
        const bool isTable = name.find('&') != name.npos;
        const auto sample =
            loadSample({0, name, isTable ? SampleUse::wavetable : SampleUse::multisample});
        EXPECT_EQ(sample.status, status);
        EXPECT_FALSE(sample.hasAudio());
        // Compares the last error only, so earlier lines do not matter where a reason is given.
        // Without a reason the log must be empty.
        EXPECT_EQ(log.errors().empty() ? "" : log.errors().back(),
                  reason ? fmt::format("{}: Can't load \"{}\"", reason, name) : "");
    }

    EXPECT_EQ(loadSample({0, "Pack/None"}).missingFolder, "Pack");
    // The first part of a name must be a pack or exactly "User Samples". Packs are found in any
    // case, but "user samples" is not accepted here.
    for (const char* name :
         {"../Samples/Pack/Bank", "./Pack/Bank", "/Pack/Bank", "user samples/Set"})
        EXPECT_EQ(loadSample({0, name}).status, unknownExpansion) << name;
}

TEST_F(SampleLoading, RejectsABankThatIsNotTheOneInstalled) {
    const auto list = ProductCache::getListFile(ContentPack().productId);
    writeBytes(list,
               asBytes(R"({"files": [{"NAME": "$lumar$/Samples/Pack/Bank.lmr", "SIZE": 1}]})"));
    // The list gives the bank a size of 1 byte, which the converted file does not have. An ASSERT
    // would return on failure and leave the list on disk for later tests, so this stays an EXPECT.
    EXPECT_EQ(loadSample({0, "pack/Bank"}).status, LoadStatus::corrupt);
    list.deleteFile();
}
