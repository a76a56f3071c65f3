/*
 * Builds small banks, decodes them with decodeRomSample or decodeWavetableSample, and compares the
 * status, zones, frames and logged errors with what is expected. Two builders supply most of the
 * input. makeBank goes through the encoder for a chosen version, while plainBank lays out records
 * and blocks by hand, so a record can claim something its block does not hold. The tests share one
 * load job and one set of frames, and expectKeys is the common check that a bank from makeBank
 * came back whole.
 */
#include "base/files/Files.h"
#include "samples/Zones.h"
#include "samples/bank/BankReader.h"
#include "samples/bank/BankWriter.h"
#include "samples/bank/BitPacker.h"
#include "support/Folders.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <random>

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr uint32_t plainVersion = 0x020000, current = 0x050106;

// getNoteName turns key 48 into "#48", so a zone name made from the root key can be told from a
// stored name such as "low".
const LoadJob job{"Pack/Keys", {.getNoteName = [](int note) { return "#" + juce::String(note); }}};
// The three runs start at different values, so swapped channels or samples show up as a mismatch.
// highRight starts at the lowest 16-bit value.
const Frames low = countingFrames(200, -100), highLeft = countingFrames(70, 3000),
             highRight = countingFrames(70, -32768);

// Every variation is a copy of the same pair: a looped mono sample on keys 0-59 and a stereo one
// on keys 60-127. The headers pass a length of 0, yet the zones come back with 200 and 70 frames,
// so the length is taken from the frames.
Bytes makeBank(uint32_t version, size_t numVariations = 1) {
    const BankVariation samples{
        *codeSample({{48000, 0, 40, 48, 0, 59, SampleHeader::loopFlag}, "low"}, low, {}, version),
        *codeSample({{44100, 0, 0, 72, 60, 127}, "high"}, highLeft, highRight, version)};
    return encodeBank(std::vector(numVariations, samples), version, job.name);
}

void expectKeys(const LoadedSample& sample) {
    // This must be an ASSERT: the lookups below rely on both zones being there. Keys 59 and 60 lie
    // on either side of the split, so an error of one key picks the wrong zone.
    ASSERT_THAT(describe(sample),
                ElementsAre("0: 48 (0-59) 200 loop 40-200", "0: 72 (60-127) 70 stereo"));
    EXPECT_EQ(zoneAt(sample, 59).sampleRate, 48000);
    EXPECT_EQ(framesOf(zoneAt(sample, 59)), low);
    EXPECT_EQ(framesOf(zoneAt(sample, 60), 0), highLeft);
    EXPECT_EQ(framesOf(zoneAt(sample, 60), 1), highRight);
}

/// A bank of the oldest generation, whose records all describe the same eight frames.
Bytes plainBank(std::vector<SampleHeader> headers, std::optional<uint32_t> count = {}) {
    const auto block = BitPacker::encode(countingFrames(8));
    ByteWriter bank;
    // A given count replaces the true number of records, which lets a bank promise more than it
    // holds.
    bank.write(count.value_or(uint32_t(headers.size())));
    for (auto& header : headers) {
        // leftSize comes in as a number of blocks and leaves as bytes. 1 fits the block written
        // below, 0 means no block, and a huge factor claims data that is not there.
        header.leftSize *= uint32_t(block.size());
        bank.write(header);
    }
    // Blocks follow after all the records, in record order. A record without a size gets no block,
    // otherwise the blocks behind it would shift.
    for (const auto& header : headers)
        if (header.leftSize != 0)
            bank.writeBytes(block);
    return bank.take();
}

SampleHeader eightFrames(auto change) {
    SampleHeader header{.sampleRate = 44100, .length = 8, .keyHigh = 127, .leftSize = 1};
    change(header);
    return header;
}

const SampleHeader sound = eightFrames([](auto&) {});

} // namespace

TEST(Bank, AllFourGenerationsAreWrittenAndRead) {
    // The first opening is the count 2 and then the rate 48000, or 0xBB80, as little-endian words.
    // Its length of 8 is given because the text contains zero bytes. An empty opening matches any
    // bank, so that row leaves the start unchecked.
    const struct {
        uint32_t version;
        std::string_view opening;
        const char* zoneName;
    } generations[] = {{0x020200, {"\2\0\0\0\x80\xBB\0\0", 8}, "#48"},
                       {0x020201, "", "#48"},
                       {0x020500, "LUMAR2.5 Sample", "#48"},
                       {0x040504, "LUMAR2.5 Sample", "#48"},
                       {0x040505, "LUMAR4.5 Sample", "low"}};

    for (const auto& [version, opening, zoneName] : generations) {
        SCOPED_TRACE(version);
        const auto bank = makeBank(version);
        EXPECT_TRUE(asText(bank).starts_with(opening));
        const auto sample = decodeRomSample(bank, version, job);
        expectKeys(sample);
        EXPECT_EQ(zoneAt(sample, 0).name, zoneName);
        // Three variations of two samples each give six zones.
        EXPECT_EQ(describe(decodeRomSample(makeBank(version, 3), version, job)).size(), 6u);

        // Only the name after the pack's is the key, in any case.
        EXPECT_FALSE(decodeRomSample(bank, version, {"Other/KEYS"}).failed());
        // A 0x020200 bank opens under any name; the later versions in the table are tied to
        // theirs.
        EXPECT_EQ(decodeRomSample(bank, version, {"Pack/Pads"}).failed(), version > 0x020200);
    }
    // With version 0 the decoder gets no usable version from the caller and must still read the
    // bank.
    expectKeys(decodeRomSample(makeBank(current), 0, job));
}

TEST(Bank, StoredBanksStayReadable) {
    const auto stored = readFile(fixture("samples/fixtures/Keys.lmr"), mebibyte);
    ASSERT_TRUE(stored) << stored.error();
    expectKeys(decodeRomSample(*stored, current, job));
    // The writer has to reproduce the stored file byte for byte, so any change to its output fails
    // here even if the reader copes with it.
    EXPECT_EQ(makeBank(current), *stored);
}

TEST(Bank, ALongSilenceIsPaddedUntilItsRecordIsValid) {
    const Frames silence(40000);
    // The empty first variation yields no zone, and the silence behind it is numbered 0.
    const BankVariation variations[] = {{}, {*codeSample({{44100}}, silence, silence, current)}};
    const auto sample = decodeRomSample(encodeBank(variations, current, job.name), current, job);
    EXPECT_THAT(describe(sample), ElementsAre("0: 0 (0-0) 40000 stereo"));
}

TEST(Bank, TheRecordTestNamesEachFault) {
    const auto check = [](SampleHeader header) {
        const LogCapture log;
        // The returned verdict and the log must agree: true exactly when nothing was logged.
        EXPECT_EQ(checkSampleRecord(header), log.errors().empty());
        return log.errors();
    };
    constexpr auto stereo = SampleHeader::stereoFlag;

    // These sit on the accepted edges. A loop may start at the very end (4 of 4) and a root key
    // may be -1. With 15999 frames a block of one byte passes, but 16000 frames need 3200 bytes on
    // the left. The last record has exactly four bytes per frame: 13'631'488 * 4 = 54'525'952.
    for (const SampleHeader valid : {SampleHeader{},
                                     {8000, 4, 4, -1},
                                     {192000, 15999, 0, 0, 0, 0, stereo, 1, 1},
                                     {44100, 16000, 0, 0, 0, 0, stereo, 3200, 320},
                                     {44100, 13'631'488, 0, 0, 0, 0, 0, 54'525'952}})
        EXPECT_THAT(check(valid), IsEmpty());

    // One record breaks several rules at once, and all faults are reported, in this order, not
    // just the first. The flags 0xC2 are printed as a sign-extended byte, hence FFFFFFC2.
    EXPECT_THAT(check({7999, 16000, 16001, -2, -1, 5, 0xC2, 3199, 64001}),
                ElementsAre("Key range seems wrong -1 5", "Root key seems wrong -2",
                            "Sample rate seems wrong 7999",
                            "Left compressed length seems wrong 3199 vs 32000",
                            "Right compressed length seems wrong 64001 vs 32000",
                            "Loop start seems wrong 16001 16000", "Flags seem wrong FFFFFFC2"));
    EXPECT_THAT(check({44100, 3, -1}),
                ElementsAre("Length seems way off 3", "Loop start seems wrong -1 3"));
}

TEST(Bank, OddRecordsGiveSoundZones) {
    const auto zones = [](const Bytes& bank) {
        return describe(decodeRomSample(bank, plainVersion, job));
    };
    const auto justOne = ElementsAre("0: 0 (0-127) 8");

    // A rate of 0 ends the list: the good record behind it gives no zone, so three records leave
    // one.
    EXPECT_THAT(zones(plainBank({sound, eightFrames([](auto& h) { h.sampleRate = 0; }), sound})),
                justOne);
    // A record without data is skipped, and reading goes on with the next.
    EXPECT_THAT(zones(plainBank({eightFrames([](auto& h) { h.leftSize = 0; }), sound})), justOne);
    // The stereo flag without a right block falls back to mono.
    EXPECT_THAT(
        zones(plainBank({eightFrames([](auto& h) { h.flags = SampleHeader::stereoFlag; })})),
        justOne);
    // A loop that starts at frame 8 of 8 has no length, so the zone comes back without one.
    EXPECT_THAT(zones(plainBank({eightFrames([](auto& h) { h.flags = 1, h.loopStart = 8; })})),
                justOne);

    // The very first banks have 21 records and no count.
    const auto uncounted = plainBank(std::vector(21, sound));
    // Dropping the first four bytes removes the count, so the bank opens with the first record's
    // rate.
    EXPECT_EQ(zones({uncounted.begin() + 4, uncounted.end()}).size(), 21u);
}

TEST(Bank, DamageGivesItsStatusAndLine) {
    // The bank is taken by value, so each case damages its own copy.
    const auto changed = [](Bytes bank, size_t at, uint32_t word) {
        std::memcpy(&bank[at], &word, sizeof word);
        return bank;
    };
    const auto cut = [](Bytes bank, size_t size) { return bank.resize(size), bank; };
    const auto bank = makeBank(current);
    const char* corruptLine = "Corrupt: Can't load \"Pack/Keys\"";

    // Empty lines assert that nothing is logged, even for a corrupt bank. In a plain bank, offset
    // 20 is the left size: 4 bytes of count and 16 bytes of record come before it. The last case
    // claims 128 * 13'000'000 = 1'664'000'000 frames from a tiny file and must be refused.
    const struct {
        Bytes bank;
        uint32_t version;
        LoadStatus status;
        std::vector<std::string> lines;
    } cases[] = {
        {cut(bank, 31), current, LoadStatus::missing, {}},
        {changed(bank, 16, 0), current, LoadStatus::corrupt, {}},
        {changed(bank, 16, 2), current, LoadStatus::corrupt, {}},
        {changed(bank, 16, 0xFFFFFFFF), current, LoadStatus::corrupt, {}},
        {changed(bank, 20, 0), current, LoadStatus::corrupt, {}},
        {cut(bank, 200), current, LoadStatus::corrupt, {}},
        {changed(bank, 24 + 2 * 104 + 4, 64), current, LoadStatus::corrupt, {}},
        {cut(bank, bank.size() - 1), current, LoadStatus::corrupt, {corruptLine}},
        {cut(plainBank({sound}, 200), 32), plainVersion, LoadStatus::corrupt, {}},
        {plainBank({eightFrames([](auto& h) { h.length = 900; })}),
         plainVersion,
         LoadStatus::corrupt,
         {}},
        {changed(plainBank({sound}), 20, 0xFFFFFFFF),
         plainVersion,
         LoadStatus::corrupt,
         {corruptLine}},
        {plainBank(std::vector(
             128, eightFrames([](auto& h) { h.length = 13'000'000, h.leftSize = 1'000'000; }))),
         plainVersion,
         LoadStatus::corrupt,
         {corruptLine}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const LogCapture log;
        const auto sample = decodeRomSample(each.bank, each.version, job);
        EXPECT_EQ(sample.status, each.status);
        // No partial result may remain, even when only the last byte is gone and the first sample
        // is still intact.
        EXPECT_FALSE(sample.hasAudio());
        EXPECT_EQ(log.errors(), each.lines);
    }
}

TEST(Bank, AStopEndsTheLoadBetweenSamplesWithoutAFault) {
    int asked = 0;
    const LogCapture log;
    // The first question is answered with false and the second with true, so the load stops with
    // work left. The status does not count as failed, though a line is still logged.
    const auto sample = decodeRomSample(makeBank(current), current,
                                        {job.name, {.shouldStop = [&] { return ++asked > 1; }}});
    EXPECT_FALSE(sample.failed() || sample.hasAudio());
    EXPECT_THAT(log.errors(), ElementsAre("Loading stopped: \"Pack/Keys\""));
}

TEST(Bank, AWavetableIsCutIntoFramesAsLongAsItsLoop) {
    // The frame length is 256 - loopStart: 0 gives one frame of 256, and 192 gives four of 64. The
    // header sets no loop flag, so the loop start alone decides.
    const auto framesWith = [](int32_t loopStart, uint32_t version = wavetableBankVersion) {
        const BankVariation samples{
            *codeSample({{44100, 0, loopStart}}, countingFrames(256), {}, version)};
        const auto sample =
            decodeWavetableSample(encodeBank({&samples, 1}, version, job.name), job);
        EXPECT_EQ(sample.status, sample.wavetable ? LoadStatus::loaded : LoadStatus::corrupt);
        return sample.wavetable ? sample.wavetable->getNumFrames() : 0;
    };
    EXPECT_EQ(framesWith(0), 1);
    EXPECT_EQ(framesWith(192), 4);
    // Loops of one frame and of none are both refused, the latter before it could become a
    // divisor.
    EXPECT_EQ(framesWith(255), 0);
    EXPECT_EQ(framesWith(256), 0);
    EXPECT_EQ(framesWith(0, current), 0);
    EXPECT_EQ(decodeWavetableSample(makeBank(wavetableBankVersion), job).status,
              LoadStatus::corrupt);
}
