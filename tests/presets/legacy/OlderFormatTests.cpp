/*
 * Checks how tagged states of older formats and their retired records are converted. Most tests
 * wrap hand-made chunks in a plain 2.0 state through loadChunks, because the outer layer makes no
 * difference to the records inside. The first test covers that outer layer, with the same chunks
 * sealed, scrambled and plain. The tests of old arpeggiator and bank records list where each run
 * of bytes goes, and what stands in for bytes that a short record lacks.
 */
#include "presets/StateFixture.h"

#include "base/codec/Hashes.h"
#include "base/codec/SealedPayload.h"
#include "presets/legacy/OldArpRecord.h"

using namespace Kivo;
using namespace Kivo::test;
using enum StateKind;

namespace {

Bytes versionWord(uint32_t version) {
    return copyOf(bytesOf(version));
}

// The tag has to match the kind. A failed decode is reported here, but the sound is still
// returned, so the caller's own checks run as well.
Sound loadChunks(StateKind kind, const Chunks& chunks, const InstanceRecords& defaults = {}) {
    Sound sound;
    const auto state = plainState(kind == bank ? "LUMAR2 Bank" : "LUMAR2 Preset", chunks);
    EXPECT_TRUE(sound.decode(state, kind, defaults).ok());
    return sound;
}

} // namespace

TEST(OlderFormats, EveryTagIsRead) {
    // The chunks after the version test the walk through the list. UNKNOWN has 16 + 1000 bytes and
    // is padded to 1024, so a reader that forgets the padding misses VIBRATO. VIBRATO is one byte
    // shorter than its record, and BANK_SND holds 176 + 256 = 432.
    const Chunks chunks{{"PRESET_VERSI", versionWord(2345)},
                        {"EMPTY", {}},
                        {"UNKNOWN", countingBytes(1000)},
                        {"VIBRATO", {1, 2, 3}},
                        {"BANK_SND", {176, 1}}};
    const auto sealed = [&](const std::string& tag, const char* key) {
        return sealPayload(tag, key, "Name", sequenceOf(chunks));
    };

    // The names of the scrambled states are seeds, chosen for their edges: mixed case, which the
    // generator folds to upper case, an empty name with its fixed constants, 32 characters that
    // leave no room for a terminator, and a byte above 127.
    for (const auto& [kind, word] : {std::pair{preset, std::string("Preset")}, {bank, "Bank"}})
        for (const auto& state : {
                 sealed("LUMAR5 " + word, "Lumar format 5.0"),
                 sealed("LUMAR4.5 " + word, "Lumar format 4.5"),
                 sealed("LUMAR4 " + word, "Lumar format 4.0"),
                 sealed("LUMAR3.5 " + word, "Lumar format 3.5"),
                 sealed("LUMAR3 " + word, "Lumar format 3.0"),
                 scrambledState("LUMAR2.7 " + word, "LD Mixed case", chunks),
                 scrambledState("LUMAR2.5 " + word, "", chunks),
                 scrambledState("LUMAR2.4 " + word, std::string(32, 'x'), chunks),
                 scrambledState("LUMAR2.3 " + word, "caf\xE9", chunks),
                 plainState("LUMAR2 " + word, chunks),
             }) {
            SCOPED_TRACE(ByteReader(state).readText(16));
            Sound sound;
            const auto result = sound.decode(state, kind);
            ASSERT_TRUE(result.ok());
            EXPECT_FALSE(result.untagged);
            EXPECT_EQ(result.storedVersion, 2345u);
            EXPECT_EQ(copyOf(bytesOf(sound.image->vibrato)), (Bytes{1, 2, 3, 0}));
            // A preset ignores the bank chunk and keeps the default tuning of 440.
            EXPECT_EQ(sound.records.sound.masterTuning, kind == bank ? 432 : 440);
        }
}

// FXG10_BB and PRESET_BB both lead to the main group. The current id wins with 11, although the
// retired one comes later in the list with 22. The digit in LAYC is hexadecimal, so it means group
// 12.
TEST(OlderFormats, RetiredIdsReachTheGroupsUnlessACurrentIdIsThere) {
    const auto sound = loadChunks(preset, {{"FXG10_BB", {1, 11}},
                                           {"PRESET_BB", {1, 22}},
                                           {"LAYC_EQ3", {1}},
                                           {"LAYC_IFX4_N", {33}},
                                           {"PRESET_FX4_O", {44}},
                                           {"PRESET_FX4_N", {'A', 0}},
                                           {"OUTPUT_EQ2", {1}},
                                           {"PRESET_LIMIT", {0}}});
    const auto& layerEffects = sound.image->fxGroups[12].chain;
    const auto& main = sound.image->mainGroup().chain;
    EXPECT_EQ(main.boost.low, 11);
    EXPECT_TRUE(layerEffects.eq[3].enabled);
    // The suffix _N depends on its prefix: after LAYC_IFX4 it holds settings, after PRESET_FX4 it
    // holds the insert's name.
    EXPECT_EQ(layerEffects.inserts[4].block(InsertType::analyzer)[0], 33);
    EXPECT_EQ(main.inserts[4].block(InsertType::analyzer)[0], 44);
    EXPECT_EQ(main.inserts[4].name, "A");
    EXPECT_TRUE(main.eq[2].enabled);
    EXPECT_FALSE(sound.image->legacyLimiter.enabled);
}

TEST(OlderFormats, ARecordThatChoseItsModeByNumberGetsNoDefaultName) {
    // The zeroed records end before the field for a name. The missing name has to come out empty,
    // since the default, "solar" for a reverb, would pick a mode that the record never chose. The
    // complete MASTER_REV record keeps its name.
    const auto sound = loadChunks(preset, {{"MASTER_DLY", Bytes(8)},
                                           {"MASTER_FLT", Bytes(4)},
                                           {"LAY2_REV", Bytes(8)},
                                           {"MASTER_REV", copyOf(bytesOf(REVERB_PRESET{}))}});
    const auto& main = sound.image->mainGroup().chain;
    EXPECT_TRUE(main.delay.mode.empty());
    EXPECT_TRUE(main.filter.type.empty());
    EXPECT_TRUE(sound.image->fxGroups[2].chain.reverb.model.empty());
    EXPECT_EQ(main.reverb.model, "solar");
}

TEST(OldArpRecord, IsSplitIntoSettingsAndPattern) {
    // Byte 20 ends the name, and 0xFF at byte 38 says that the long pattern from byte 176 holds.
    // That pattern takes 1536 bytes, up to 1712, so the rest of the 1800 is surplus.
    auto old = countingBytes(1800);
    old[20] = 0;
    old[38] = 0xFF;

    const auto sound =
        loadChunks(preset, {{"LAY5_PROP", {1}}, {"LAY5_ARP", old}, {"PRESET_ARP", old}});
    const auto& layer = sound.image->layers[5];
    expectMoved(old, bytesOf(layer.arp),
                {{0, 0, 21}, {32, 32, 6}, {39, 38, 3}, {170, 41}, {172, 42, 4}});
    expectMoved(old, bytesOf(layer.arpPattern), {{176, 0, 1536}});
    EXPECT_EQ(sound.image->arpPattern, layer.arpPattern);
}

TEST(OldArpRecord, ShortStepsAreWidenedAndMissingBytesAreDefaults) {
    ARP_PRESET arp;
    ARP_PATTERN_PRESET pattern;

    // A record of 172 bytes has no long pattern. Its 32 short steps take four bytes each from byte
    // 42, so step 1 is at 46 and the last ends before 170. Byte 38 is the length and byte 171 the
    // loop start.
    auto old = countingBytes(172);
    put(old, 38, {2});
    put(old, 46, {200, 0xFF, 7, 90});
    put(old, 171, {1});
    legacy::upgradeChunkRecord(old, arp, pattern);
    EXPECT_EQ(arp.length, 2);
    EXPECT_EQ(arp.loopStart, 1);
    EXPECT_EQ(pattern.steps[1], (ArpStep{200, -1, 7, 90}));
    // The old bytes of step 2 are not zero, but the length of 2 ends the pattern before it.
    EXPECT_EQ(pattern.steps[2], ArpStep{});

    // A length of 127 claims more steps than the 32 stored. Step 32 must stay a default and not
    // take the bytes behind the steps.
    put(old, 38, {127});
    legacy::upgradeChunkRecord(old, arp, pattern);
    EXPECT_EQ(pattern.steps[32], ArpStep{});

    // Both targets still hold values from the call before, so an empty record has to reset them
    // and not just leave them alone.
    legacy::upgradeChunkRecord({}, arp, pattern);
    EXPECT_TRUE(sameBytes(arp, ARP_PRESET{}));
    EXPECT_EQ(pattern, ARP_PATTERN_PRESET{});
}

TEST(OldBankProperties, AreSpreadOverTheInstanceRecords) {
    auto old = countingBytes(9984);
    // These are the last bytes of two text fields, 308 to 371 and 384 to 443. The zeros end the
    // texts inside their fields, and the next line keeps the second one within ASCII.
    old[371] = old[443] = 0;
    std::replace_if(old.begin() + 384, old.begin() + 443, [](uint8_t c) { return c > 127; }, 'x');
    const auto records =
        loadChunks(bank, {{"PRESET_VERSI", versionWord(3000)}, {"BANK_PROP", old}}).records;

    expectMoved(old, bytesOf(records.ui),
                {{308, 0, 64}, {9616, 128, 4}, {376, 136, 8}, {9627, 144}});
    expectMoved(old, bytesOf(records.arpSeq), {{9626, 0}, {9632, 1}, {8932, 4, 548}});
    expectMoved(old, bytesOf(records.routing),
                {{9633, 0}, {9648, 1, 3}, {9636, 4, 12}, {9652, 16, 194}});
    expectMoved(old, bytesOf(records.librarian), {{384, 1, 60}, {448, 68, 4}, {456, 72, 8468}});
    expectMoved(old, bytesOf(records.sound),
                {{0, 0, 7},
                 {8, 7},
                 {270, 8},
                 {272, 9, 6},
                 {278, 16, 4},
                 {306, 20},
                 {9620, 21, 2},
                 {9622, 24, 4},
                 {9628, 28},
                 {9651, 29}});
    EXPECT_TRUE(records.arpSeq.auditionPatternNotes);
}

// The record ends at byte 270, right after the preset name, so the skin and the preview volume can
// come from nowhere but the defaults.
TEST(OldBankProperties, EarlyOnesSelectByNameAndTakeTheRestFromTheDefaults) {
    InstanceRecords defaults;
    defaults.ui.skin.assign("Night");
    defaults.sound.previewVolume = 9;

    const std::string folder(128, 'f'); // both fill their fields
    const std::string name(127, 'n');
    Bytes old;
    // The folder takes bytes 15 to 142 and the name starts at 143, with no terminator between
    // them. The reader has to stop at the width of the field, or the folder's hash would include
    // the name.
    put(old, 15, folder + name);
    const auto records =
        loadChunks(bank, {{"PRESET_VERSI", versionWord(2500)}, {"BANK_PROP", old}}, defaults)
            .records;

    EXPECT_EQ(records.librarian.selectedFolderHashes[0], xxHash64("dir/" + folder));
    EXPECT_EQ(records.librarian.selectedPresetHash, xxHash64("dir/" + folder + "/" + name));
    EXPECT_EQ(records.librarian.resultScrollY, -1);
    EXPECT_EQ(records.ui.skin, "Night");
    EXPECT_EQ(records.sound.previewVolume, 9);
    EXPECT_EQ(records.routing.zoom, 1.0f);
}
