/*
 * Checks how effect files and rack files are written from a group and read back into one. The
 * usual path is to set fields, encode a group or build a file from raw chunks, decode that into a
 * group and compare fields or whole record bytes. The tag in the first 16 bytes decides which
 * reader takes the file and which conversions run on the loaded values. storedIds lists the chunk
 * ids without calling the decoder under test, so the written ids are checked separately from what
 * loads. The tests share no mutable state and need no particular order.
 */
#include "presets/StateFixture.h"

#include "presets/parts/EffectPresets.h"

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::FX;
using testing::ElementsAre;

namespace {

// Both tags are exactly 16 characters, the length of the slice they are compared with and of the
// part that storedIds skips.
constexpr std::string_view singleTag5 = "LUMAR5.0 FXPrese";
constexpr std::string_view rackTag5 = "LUMAR5.0 FXRackP";

/// The ids of a written file, read with the test's own scrambler.
std::vector<std::string> storedIds(ByteSpan file) {
    // The tag text is part of the seed, so the keys fit only if the tag is read unchanged. The
    // file must hold at least 16 bytes.
    KeyGenerator keys(asText(file.first(16)), 0xBB67AE85);
    std::vector<std::string> ids;
    for (auto rest = file.subspan(16); rest.size() >= 16;) {
        ByteReader header(rest);
        // Initialisers in braces are evaluated from left to right, so the three reads take the
        // id's words in file order, before the size is read.
        const std::array<uint32_t, 3> words{header.read<uint32_t>(), header.read<uint32_t>(),
                                            header.read<uint32_t>()};
        const auto size = header.read<uint32_t>();
        // The end of the list is tested on the raw word, before any key is applied.
        if (words[0] == 0)
            break;
        // The 12 bytes of an id are three words mixed with the current key, the second and third
        // with a constant as well. The size is used as read.
        const std::array<uint32_t, 3> plain{words[0] ^ keys.key, words[1] ^ keys.key ^ 0xA54FF53A,
                                            words[2] ^ keys.key ^ 0x510E527F};
        const auto text = asText(bytesOf(plain));
        // A shorter id ends at its first zero byte; for a full one find gives npos and the min
        // keeps the whole text.
        ids.emplace_back(text.substr(0, std::min(text.find('\0'), text.size())));
        // The key moves on once per 16-byte block of data, so the next id is readable only if the
        // steps match the data's length: 34 bytes take (34 + 15) / 16 = 3 steps, an empty chunk
        // none.
        for (size_t block = 0; block < (size + 15) / 16; ++block)
            keys.next();
        // Passes the header and the padded data, 16 + 48 bytes for a size of 34. The min keeps a
        // size beyond the end from giving an invalid subspan; the rest is then empty and the loop
        // stops.
        rest = rest.subspan(std::min(rest.size(), 16 + roundUpTo(size, 16)));
    }
    return ids;
}

// A group takes more than 38,000 bytes, so both live on the heap and not in the test's stack
// frame.
struct Groups {
    std::unique_ptr<FX_GROUP_PRESET> source = std::make_unique<FX_GROUP_PRESET>();
    std::unique_ptr<FX_GROUP_PRESET> target = std::make_unique<FX_GROUP_PRESET>();
};

} // namespace

TEST(EffectPresets, ADelayFileHoldsItsOneChunkAndLoadsIntoAnotherGroup) {
    Groups groups;
    auto& delay = groups.source->chain.delay;
    delay.enabled = 1;
    delay.time = 99;
    delay.feedback = 12;

    const auto file = encodeFXPreset(*groups.source, FXId::delay, "Slap");
    // The tag and the chunk's header take 16 bytes each, which leaves 48 for the padded record and
    // whatever follows it.
    EXPECT_EQ(file.size(), 80u);
    EXPECT_EQ(asText(ByteSpan(file).first(16)), singleTag5);
    EXPECT_THAT(storedIds(file), ElementsAre("MASTER_DLY"));

    ASSERT_TRUE(decodeFXPreset(file, *groups.target, FXId::delay, "Slap"));
    EXPECT_EQ(recordBytes(groups.target->chain.delay), recordBytes(delay));
}

// The start of the preset's name selects the settings that travel: CH brings the chorus, so the
// flanger value set here stays behind. The ids hold no slot number, which lets a file from insert1
// load into insert4.
TEST(EffectPresets, AnInsertFileCarriesTheTypesItsNameNamesIntoAnySlot) {
    Groups groups;
    auto& slot = groups.source->chain.inserts[0];
    slot.properties = {.enabled = 1, .type = InsertType::chorus};
    slot.chorus.depth = 99;
    slot.flanger.dry = 5;
    slot.name.assign("Warm one");

    const auto file = encodeFXPreset(*groups.source, FXId::insert1, "CH Warm");
    EXPECT_THAT(storedIds(file), ElementsAre("PRESET_FX", "PRESET_FX_0", "PRESET_FX_N"));

    const auto untouched = recordBytes(*groups.target);
    ASSERT_TRUE(decodeFXPreset(file, *groups.target, FXId::insert4, "CH Warm"));
    const auto& loaded = groups.target->chain.inserts[3];
    EXPECT_EQ(loaded.properties.enabled, 1);
    EXPECT_EQ(loaded.chorus.depth, 99);
    EXPECT_EQ(loaded.flanger.dry, FX_GROUP_PRESET{}.chain.inserts[3].flanger.dry);
    EXPECT_EQ(loaded.name, "Warm one");
    // The first slot is the 1088 bytes from 68 + 37968 = 38036 on. These offsets are written out,
    // so a layout change in front of the slots must be repeated here.
    EXPECT_EQ(recordBytes(groups.target->chain.inserts[0]),
              copyOf(ByteSpan(untouched).subspan(68 + 37968, 1088)));

    // Under another name the file brings the slot's switch and name but no settings.
    const auto other = std::make_unique<FX_GROUP_PRESET>();
    ASSERT_TRUE(decodeFXPreset(file, *other, FXId::insert2, "Warm"));
    EXPECT_EQ(other->chain.inserts[1].name, "Warm one");
    EXPECT_EQ(other->chain.inserts[1].chorus.depth, ChorusSettings{}.depth);
}

// The tag decides what happens to equal record bytes: a delay time of 17 becomes 121 under 4.0 but
// stays 17 under 5.0.
TEST(EffectPresets, FilesBeforeVersion5AreConvertedInTheLoadedUnitOnly) {
    DELAY_PRESET delay;
    delay.time = 17;
    DELAY_PRESET longDelay;
    longDelay.time = 18;
    INSERT_FX_PRESET limiterSlot;
    limiterSlot.limiter.type = 1;
    limiterSlot.limiter.outGain = 10;

    // One file with the check for the group it is loaded into. The tags view string literals, so
    // they stay valid for the whole test.
    struct Case {
        std::string_view tag;
        FXId unit;
        Chunks chunks;
        std::function<void(const FX_GROUP_PRESET&)> expect;
    };
    const Case cases[] = {
        {"LUMAR4.0 FXPrese",
         FXId::delay,
         {{"MASTER_DLY", recordBytes(delay)}},
         [](const auto& group) { EXPECT_EQ(group.chain.delay.time, 121); }},
        {"LUMAR2.3 FXPrese",
         FXId::delay,
         {{"MASTER_DLY", recordBytes(longDelay)}},
         [](const auto& group) { EXPECT_EQ(group.chain.delay.time, 18); }},
        {"LUMAR5.0 FXPrese",
         FXId::delay,
         {{"MASTER_DLY", recordBytes(delay)}},
         [](const auto& group) { EXPECT_EQ(group.chain.delay.time, 17); }},
        {"LUMAR4.0 FXPrese",
         FXId::insert3,
         {{"PRESET_FX", {1, uint8_t(InsertType::limiter)}},
          {"PRESET_FX_C", copyOf(bytesOf(limiterSlot).subspan(410, 34))}},
         [](const auto& group) {
             // The limiter's chunk is the 34 bytes from offset 410 of a slot. Type 1 and output
             // gain 10 go in there and come out as 0 and 45.
             EXPECT_EQ(group.chain.inserts[2].limiter.type, 0);
             EXPECT_EQ(group.chain.inserts[2].limiter.outGain, 45);
             // The slots that the file did not fill keep their limiters as they were.
             EXPECT_EQ(group.chain.inserts[0].limiter.type, 1);
             EXPECT_EQ(group.chain.inserts[0].limiter.outGain, 10);
         }},
    };
    for (const auto& [tag, unit, chunks, expect] : cases) {
        SCOPED_TRACE(std::string(tag));
        const auto group = std::make_unique<FX_GROUP_PRESET>();
        // Slot 0 starts with the same values as the file's limiter, 1 and 10, which a conversion
        // would alter, so a conversion that ran over the other slots would show.
        group->chain.inserts[0].limiter = limiterSlot.limiter;
        ASSERT_TRUE(decodeFXPreset(scrambledPartFile(tag, chunks), *group, unit, "LM Hard"));
        expect(*group);
    }
}

TEST(EffectPresets, AVersion2FileHoldsItsPlainListBehindAHeader) {
    DELAY_PRESET delay;
    delay.time = 2;
    Bytes file;
    // The length is given because the 16th character is a zero byte; a view made from the pointer
    // alone would stop at 15.
    put(file, 0, std::string_view("LUMAR2 FXPreset\0", 16));
    put(file, 16, countingBytes(256)); // the header that nothing reads
    // The list begins behind 16 bytes of tag and 256 of header, at 272.
    put(file, 272, sequenceOf({{"MASTER_DLY", recordBytes(delay)}}));

    const auto group = std::make_unique<FX_GROUP_PRESET>();
    ASSERT_TRUE(decodeFXPreset(file, *group, FXId::delay, "Old"));
    EXPECT_EQ(group->chain.delay.time, 15);
}

TEST(EffectPresets, AnOldOtterTakesItsMiddleBandAndTheGlitchGridComesBack) {
    OTTER_PRESET otter;
    otter.enabled = 1;
    otter.midThreshold = 30;
    otter.midRatio = 70;
    otter.lowSplit = 0;
    const auto group = std::make_unique<FX_GROUP_PRESET>();
    // The file has no chunk for the glitch unit, yet a grid of 0 must return to its default:
    // loading one unit can repair another.
    group->chain.glitch.gridX = 0;
    ASSERT_TRUE(decodeFXPreset(
        scrambledPartFile("LUMAR4.0 FXPrese", {{"PRESET_OTTER", recordBytes(otter)}}), *group,
        FXId::otter, "Otter"));
    const auto& loaded = group->chain.otter;
    EXPECT_EQ(loaded.lowThreshold, 30);
    EXPECT_EQ(loaded.highThreshold, 30);
    EXPECT_EQ(loaded.lowRatio, 70);
    EXPECT_EQ(loaded.lowSplit, 0);
    EXPECT_EQ(group->chain.glitch.gridX, GLITCH_PRESET::defaultGridX);
    EXPECT_EQ(group->chain.glitch.gridY, GLITCH_PRESET::defaultGridY);
}

// Two names are involved: the group keeps the name stored in the file, Drums, while the name
// passed to the decoder becomes the chain's rackName.
TEST(EffectPresets, ARackReplacesTheWholeGroupAndIsNamedAfterItsFile) {
    Groups groups;
    auto& source = *groups.source;
    source.properties.name.assign("Drums");
    source.properties.enabled = 1;
    source.chain.reverb.enabled = 1;
    source.chain.reverb.mix = 77;
    source.chain.inserts[4].properties = {.enabled = 1, .type = InsertType::limiter};
    source.chain.inserts[4].limiter.gain = 3;
    source.lfos[1].speed = 9;
    source.modSlots[7].destination.assign("revMix");
    // The count has to cover the two ids set below. Ids number the inserts from 1, so insert5 is
    // inserts[4].
    source.chain.properties.count = 2;
    source.chain.properties.slotIds[0].assign("reverb");
    source.chain.properties.slotIds[1].assign("insert5");

    const auto file = encodeRackPreset(source);
    EXPECT_EQ(asText(ByteSpan(file).first(16)), rackTag5);
    EXPECT_EQ(storedIds(file).front(), "PRESET_FX0");

    groups.target->chain.delay.enabled = 1;
    ASSERT_TRUE(decodeRackPreset(file, *groups.target, "Big Room"));
    auto expected = std::make_unique<FX_GROUP_PRESET>(source);
    expected->chain.properties.rackName.assign("Big Room");
    EXPECT_EQ(recordBytes(*groups.target), recordBytes(*expected));
}

TEST(EffectPresets, AnOldRackConvertsAllItsInsertSlots) {
    INSERT_FX_PRESET slot;
    slot.limiter.outGain = 10;
    const auto limiterBlock = copyOf(bytesOf(slot).subspan(410, 34));
    DELAY_PRESET delay;
    delay.enabled = 1;
    delay.time = 17;
    Chunks chunks{{"MASTER_DLY", recordBytes(delay)}};
    // In a rack the id carries the slot's index, as in PRESET_FX0_C, where a single effect's file
    // has PRESET_FX_C. No chunk with a slot's type is added, so the conversion has to work without
    // one.
    for (int index = 0; index < numInsertSlots; ++index)
        chunks.push_back({fmt::format("PRESET_FX{}_C", index), limiterBlock});

    const auto group = std::make_unique<FX_GROUP_PRESET>();
    ASSERT_TRUE(decodeRackPreset(scrambledPartFile("LUMAR4.0 FXRackP", chunks), *group, "Old"));
    EXPECT_EQ(group->chain.delay.time, 121);
    for (const auto& insert : group->chain.inserts)
        EXPECT_EQ(insert.limiter.outGain, 45);
}

TEST(EffectPresets, ARefusedFileChangesNothing) {
    const auto delayChunk = Chunks{{"MASTER_DLY", recordBytes(DELAY_PRESET{})}};
    auto cutFile = scrambledPartFile(singleTag5, delayChunk);
    // Leaves the tag, the chunk's header and 8 bytes of data.
    cutFile.resize(40);
    auto hugeSize = scrambledPartFile(singleTag5, delayChunk);
    hugeSize[28] = 0xFF; // a size word stays plain
    hugeSize[29] = 0xFF;
    Bytes plain2;
    put(plain2, 0, std::string_view("LUMAR2 FXPreset\0", 16));
    // The file ends at 100 + 17 = 117 bytes, while a version 2 list begins at 272.
    put(plain2, 100, "short of its list");

    // Names the decoders that must refuse a file. A wrong tag over a valid list is wrong for one
    // of them only, so such rows leave the other out.
    enum Reader { both, singleOnly, rackOnly };
    const std::tuple<std::string, Bytes, Reader> files[] = {
        {"empty", {}, both},
        {"shorter than a tag", copyOf(asBytes("LUMAR5.0 FX")), both},
        {"unknown tag", scrambledPartFile("LUMAR9.0 FXPrese", delayChunk), both},
        {"a rack's tag", scrambledPartFile(rackTag5, delayChunk), singleOnly},
        {"an effect's tag", scrambledPartFile(singleTag5, delayChunk), rackOnly},
        {"tag alone", copyOf(asBytes(rackTag5)), both},
        {"no chunk", scrambledPartFile(rackTag5, {}), rackOnly},
        {"no chunk", scrambledPartFile(singleTag5, {}), singleOnly},
        {"cut in a chunk", cutFile, singleOnly},
        {"a size past the end", hugeSize, singleOnly},
        {"random list",
         [] {
             auto file = countingBytes(300);
             put(file, 0, singleTag5);
             return file;
         }(),
         singleOnly},
        {"version 2 shorter than its header", plain2, singleOnly},
    };
    for (const auto& [name, file, reader] : files) {
        SCOPED_TRACE(name);
        const auto group = std::make_unique<FX_GROUP_PRESET>();
        // Marks in two units, so that a reader which changed the group before refusing the file is
        // caught by the byte comparison.
        group->chain.delay.time = 3;
        group->chain.inserts[0].limiter.type = 1;
        const auto before = recordBytes(*group);
        if (reader != rackOnly) {
            const auto single = decodeFXPreset(file, *group, FXId::delay, "x");
            EXPECT_EQ(single.error(), "fx_unknown_format");
        }
        if (reader != singleOnly) {
            const auto rack = decodeRackPreset(file, *group, "x");
            EXPECT_EQ(rack.error(), "fx_unknown_format");
        }
        EXPECT_EQ(recordBytes(*group), before);
    }
}

// Values out of range do not make a file unreadable: the decode succeeds and brings them within
// limits.
TEST(EffectPresets, ARackOfBadValuesIsMadeSafeToPlay) {
    FX_CHAIN_PROP chain;
    chain.count = 77;
    TG_PRESET gate;
    gate.length = 0;
    const Chunks chunks{{"PRESET_FX0", {1, 200}},
                        {"PRESET_FXPR", recordBytes(chain)},
                        {"PRESET_TG", recordBytes(gate)},
                        {"FXG_PROP", countingBytes(65)}};
    const auto group = std::make_unique<FX_GROUP_PRESET>();
    ASSERT_TRUE(decodeRackPreset(scrambledPartFile(rackTag5, chunks), *group, "Bad"));
    EXPECT_LE(group->chain.properties.count, FX_CHAIN_PROP::maxLength);
    EXPECT_TRUE(isValid(group->chain.inserts[0].properties.type));
    EXPECT_GE(group->chain.tranceGate.length, 1);
    EXPECT_EQ(group->properties.name.chars.back(), '\0');
}
