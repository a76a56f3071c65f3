/*
 * Encodes sounds as presets and banks, decodes them again, and checks both the bytes and the
 * outcome. Most tests build a Sound, seal it with encode, and either load it into a second Sound
 * or open the seal with payloadOf and idsOf to see which chunks were written. Others hand decode
 * states that are cut, damaged, older or later than the current format. The committed state files
 * are compared with pinnedSound, so that function and those files have to change together. The
 * last two tests leave encoding aside: they cover the recognition of tags and the reset to the
 * init sound.
 */
#include "StateFixture.h"

#include "base/codec/ChunkList.h"
#include "base/codec/SealedPayload.h"
#include "base/files/Files.h"
#include "presets/upgrade/Conversions.h"
#include "support/Folders.h"

#include <random>

using namespace Kivo;
using namespace Kivo::test;
using enum StateKind;
using enum DecodedState::Outcome;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

namespace {

// Opens and seals the payloads here; it has to equal the key that encode and decode use, or
// payloadOf and sealedPreset stop working.
constexpr auto currentKey = "Lumar format 5.0";

// Only for states that open under currentKey, because the result is dereferenced unchecked. The
// limit is the largest payload that decode accepts in the size cases below.
Bytes payloadOf(ByteSpan state) {
    return *unsealPayload(currentKey, state, 2'000'000);
}

std::vector<std::string> idsOf(ByteSpan state) {
    std::vector<std::string> ids;
    auto payload = payloadOf(state);
    MoraChunkList::renameChunks(payload, [&](std::string_view id) {
        ids.emplace_back(id);
        return std::string();
    });
    return ids;
}

// A valid seal around any payload, so that the outcome of decoding depends on the payload alone.
Bytes sealedPreset(ByteSpan payload) {
    return sealPayload("LUMAR5 Preset", currentKey, "Name", payload);
}

/// Every oscillator, layer and group in use.
Sound largestSound() {
    Sound sound;
    auto& image = *sound.image;
    for (size_t slot = 0; slot < image.oscillators.size(); ++slot) {
        image.oscillators[slot].type = OscillatorType::fm;
        // A different level for each slot, so that two slots swapped on the way would show.
        image.fm[slot].operators[3].level = static_cast<int8_t>(slot);
        // Four slots to a layer: slot 63 is played by layer 15.
        image.layers[slot / 4].sources.plays[slot] = 1;
    }
    // Each mark is a new value and sits in the last element of its array, so a record that lands
    // in the wrong layer or group, or is written too short, breaks the comparison of bytes.
    int8_t mark = 1;
    for (auto& layer : image.layers) {
        layer.properties.enabled = 1;
        layer.sequence.notes.back().pitch = mark++;
        layer.modSlots.back().amount = mark++;
    }
    for (auto& group : image.fxGroups) {
        group.properties.enabled = 1;
        group.chain.inserts.back().block(InsertType::analyzer).back() = mark++;
        group.chain.particle.mix = mark++;
    }
    image.sequence.count = 1;
    sound.records.tuning.name.assign("just");
    return sound;
}

/// The sound that the committed states hold.
Sound pinnedSound() {
    Sound sound;
    auto& image = *sound.image;
    image.properties.name.assign("PD A name that is longer than the name block");
    // Slot 42, layer 11 and, further down, group 3 are chosen apart from each other; the first two
    // need a letter in their hexadecimal ids, OSC2A and LAYB.
    image.oscillators[0x2A] = {.transpose = -12, .type = OscillatorType::cloud};
    image.oscillatorNames[0x2A].path.assign("User Samples/Bowl");
    image.cloud[0x2A].autoSpeed = -300;
    image.layers[11].properties = {.enabled = 1, .name = "pads", .fxGroup = 3};
    image.layers[11].sources.plays[0x2A] = 1;
    image.layers[11].sequence.count = 2;
    image.fxGroups[3].properties = {.name = "fxgrp4", .enabled = 1};
    image.fxGroups[3].chain.reverb.mix = 99;
    image.macros[2].value = 0.25f;
    sound.records.sound.masterTuning = 432;
    sound.records.tuning.name.assign("just");
    return sound;
}

} // namespace

TEST(StateChunk, TheLargestBankComesBackAndSavesTheSameBytes) {
    const auto saved = largestSound();
    const auto state = saved.encode(bank);
    // Chunks are padded to 16 bytes, so the size is a multiple of 16. It stays below the 2'000'000
    // that decode accepts, so a bank with everything in use can still be loaded; a record that
    // grows changes this number.
    EXPECT_EQ(payloadOf(state).size(), 1'181'600u);

    Sound loaded;
    ASSERT_TRUE(loaded.decode(state, bank).ok());
    EXPECT_TRUE(sameBytes(*loaded.image, *saved.image));
    EXPECT_EQ(loaded.records.tuning.name, "just");
    // Encoding the loaded sound again gives identical bytes, so nothing in a state may depend on
    // when or where it was saved.
    EXPECT_EQ(loaded.encode(bank), state);
}

TEST(StateChunk, CommittedStatesStillLoadAndAreStillWhatIsWritten) {
    const auto expected = pinnedSound();
    for (const auto& [kind, file] :
         {std::pair{preset, "preset-5.1.6.state"}, {bank, "bank-5.1.6.state"}}) {
        const auto state = readFile(fixture("presets/fixtures").getChildFile(file), mebibyte);
        ASSERT_TRUE(state.ok()) << file;

        Sound loaded;
        const auto result = loaded.decode(*state, kind);
        ASSERT_TRUE(result.ok()) << file;
        // One byte for each part of the version: 5.1.6 is 0x050106.
        EXPECT_EQ(result.storedVersion, 0x50106u);
        EXPECT_TRUE(sameBytes(*loaded.image, *expected.image)) << file;
        // The master tuning belongs to the instance and travels in a bank only; after a preset it
        // is still the default 440.
        EXPECT_EQ(loaded.records.sound.masterTuning, kind == bank ? 432 : 440);
        // Compares the contents under the seal, not the sealed bytes. EXPECT_TRUE keeps a failure
        // from printing both payloads.
        EXPECT_TRUE(payloadOf(expected.encode(kind)) == payloadOf(*state)) << file;
    }
}

TEST(StateChunk, ABankWrittenBeforeTheHostParametersLeavesTheirsAsTheyAre) {
    const auto state =
        readFile(fixture("presets/fixtures/bank-5.1.6-before-host-parameters.state"), mebibyte);
    ASSERT_TRUE(state.ok());
    // These records are what the instance holds before loading. The file has no chunk for the host
    // parameters, so theirs must come through unchanged, while the master tuning is taken from the
    // file.
    InstanceRecords current;
    current.hostParams.automationSources[3] = 0.25f;
    current.hostParams.aftertouch = 0.75f;

    Sound loaded;
    ASSERT_TRUE(loaded.decode(*state, bank, current).ok());
    EXPECT_TRUE(sameBytes(*loaded.image, *pinnedSound().image));
    EXPECT_EQ(loaded.records.sound.masterTuning, 432);
    EXPECT_TRUE(sameBytes(loaded.records.hostParams, current.hostParams));
}

TEST(StateChunk, TheInitPresetWritesOnlyWhatIsAlwaysWritten) {
    // The order counts as well, since whole vectors are compared.
    std::vector<std::string> expected{"PRESET_ENDIA", "PRESET_VERSI", "PRESET_PROP", "FILTER_MOD",
                                      "AMP_MOD",      "VIBRATO",      "PITCHBEND",   "PRESET_PORT"};
    // These numbers are decimal, PRESET_MM0 to PRESET_MM23, unlike the hexadecimal indices of
    // slots, layers and groups.
    const auto addEach = [&](const std::string& id, int count) {
        for (int i = 0; i < count; ++i)
            expected.push_back(id + std::to_string(i));
    };
    addEach("PRESET_MM", 24);
    addEach("PRESET_LFO", 4);
    expected.push_back("PRST_ARP_PAR");
    addEach("MACRO", 4);
    expected.push_back("KEYZONES");

    Sound sound;
    makeInitPreset(*sound.image);
    EXPECT_EQ(idsOf(sound.encode(preset)), expected);

    // A bank is the preset's chunks, in the same order, followed by those of the instance.
    expected.insert(expected.end(),
                    {"BANK_UI", "BANK_ARPSEQ", "BANK_ROUTE", "BANK_LIB", "BANK_RLIB", "BANK_OVER",
                     "BANK_SND", "BANK_MIDIL", "BANK_SCALE", "BANK_IMPORT", "BANK_HOSTPAR"});
    EXPECT_EQ(idsOf(sound.encode(bank)), expected);
}

TEST(StateChunk, WritesWhatIsInUseUnderHexadecimalIds) {
    auto sound = pinnedSound();
    sound.image->layers[11].sources.plays[5] = 1;           // used, but plays nothing
    sound.image->oscillators[63].type = OscillatorType::fm; // used by no layer

    // Indices are hexadecimal: MOD2D is slot 45 and FXG10 is group 16, not ten. The ending of an
    // insert id is a single character that goes on past the digits, ':' being the one after '9'.
    const auto ids = idsOf(sound.encode(preset));
    EXPECT_THAT(ids, IsSupersetOf({"OSC2A", "OSC_NAME2A", "OSC_MATRI2A", "OSC_CLD2A", "OSC_FM3F",
                                   "LAYB_FILTER2", "LAYB_MODENV3", "LAYB_MOD2D", "LAYB_SEQ",
                                   "FEATURE_MB", "FXG3_IFX0_:", "FXG10_IFX4_N", "FXG10_LFO1"}));
    // Slot 5 is played but has no type, and slot 63 has a type but no layer plays it, so neither
    // writes its OSC chunk; slot 63 still writes its FM block above. Slot 42 is a cloud and so has
    // no FM block.
    for (const auto* id :
         {"OSC5", "OSC3F", "OSC_FM2A", "LAY0_SEQ", "LAY1_PROP", "FXG0_PROP", "PRESET_TG"})
        EXPECT_THAT(ids, Not(Contains(id)));
}

TEST(StateChunk, AClearedPatternAndAnEmptiedSlotStayEmpty) {
    // A new Sound has steps in its patterns and a source in its first oscillator. Emptying them
    // makes them differ from the defaults, which loading must not put back.
    Sound saved;
    saved.image->arpPattern = {};
    saved.image->layers[0].arpPattern = {};
    saved.image->oscillatorNames[0] = {};

    // The target starts out filled with another sound, so anything that loading fails to reset
    // shows up.
    Sound loaded = pinnedSound();
    ASSERT_TRUE(loaded.decode(saved.encode(preset), preset).ok());
    EXPECT_TRUE(sameBytes(*loaded.image, *saved.image));
}

TEST(StateChunk, APresetKeepsTheInstanceButForItsViewPositions) {
    Sound sound;
    sound.records.sound.transpose = 2;
    sound.records.arpSeq.seqEditorScroll[16] = sound.records.arpSeq.seqEditorScrollY[0] = 7;
    sound.records.routing.layerScroll[15] = sound.records.routing.groupScroll[0] = 7;

    // The preset resets seqEditorScroll and layerScroll to 0, up to their last elements, but
    // leaves seqEditorScrollY, groupScroll and the transposition as they were.
    ASSERT_TRUE(sound.decode(Sound().encode(preset), preset).ok());
    EXPECT_EQ(sound.records.sound.transpose, 2);
    EXPECT_EQ(sound.records.arpSeq.seqEditorScroll[16], 0);
    EXPECT_EQ(sound.records.arpSeq.seqEditorScrollY[0], 7);
    EXPECT_EQ(sound.records.routing.layerScroll[15], 0);
    EXPECT_EQ(sound.records.routing.groupScroll[0], 7);
}

TEST(StateChunk, ABankStartsFromTheGivenDefaultsAndEqualTemperament) {
    InstanceRecords defaults;
    defaults.ui.skin.assign("Night");
    defaults.tuning.name.assign("never a default");

    Sound sound = pinnedSound();
    // A bank without chunks shows where each value comes from: the skin and the tuning of 440 from
    // the defaults, not the 432 that the sound held before. The tuning's name is cleared even
    // though the defaults carry one.
    ASSERT_TRUE(sound.decode(plainState("LUMAR2 Bank", {}), bank, defaults).ok());
    EXPECT_EQ(sound.records.ui.skin, "Night");
    EXPECT_EQ(sound.records.sound.masterTuning, 440);
    EXPECT_TRUE(sound.records.tuning.name.empty());
}

TEST(StateChunk, AStateThatCannotBeReadLeavesNoLayerAndSaysWhy) {
    const auto good = Sound().encode(preset);
    const auto cutTo = [](Bytes state, size_t size) { return state.resize(size), state; };
    // Keeps a copy of its own of the good state and flips the lowest bit of one byte in a further
    // copy, so the cases do not affect each other.
    const auto flipped = [state = good](size_t at) {
        auto damaged = state;
        damaged[at] ^= 1;
        return damaged;
    };

    // The cuts follow the header: its size word ends at byte 52, so 51 bytes break that word and
    // 52 leave no stream. A payload may have 1'000 to 2'000'000 bytes, both included. The
    // lower-case id gets 2000 bytes of data so that the id, not the size, is the reason. Untagged
    // data is judged by its contents at 1356 bytes and is already too long at 1357.
    const struct {
        const char* what;
        Bytes state;
        DecodedState::Outcome outcome;
    } cases[]{
        {"nothing", {}, corrupt},
        {"half a tag", cutTo(good, 15), corrupt},
        {"no size word", cutTo(good, 51), corrupt},
        {"no stream", cutTo(good, 52), corrupt},
        {"cut stream", cutTo(good, good.size() - 8), corrupt},
        {"damaged name", flipped(20), corrupt},
        {"damaged stream", flipped(200), corrupt},
        {"smallest size", sealedPreset(Bytes(1'000)), loaded},
        {"too small", sealedPreset(Bytes(999)), corrupt},
        {"largest size", sealedPreset(Bytes(2'000'000)), loaded},
        {"too large", sealedPreset(Bytes(2'000'001)), corrupt},
        {"lower-case id", sealedPreset(sequenceOf({{"osc0", Bytes(2000)}})), corrupt},
        {"cut scrambled header", cutTo(scrambledState("LUMAR2.5 Preset", "", {}), 47), corrupt},
        {"cut scrambled chunk",
         cutTo(scrambledState("LUMAR2.5 Preset", "", {{"A", Bytes(99)}}), 90), corrupt},
        {"cut plain header", cutTo(plainState("LUMAR2 Preset", {}), 271), corrupt},
        {"noise", countingBytes(1356), corrupt},
        {"too long to be untagged", Bytes(1357), corrupt},
        {"later version", plainState("LUMAR6 Preset", {}), futureFormat},
        {"bank for a preset", Sound().encode(bank), futureFormat},
    };

    for (const auto& [what, state, outcome] : cases) {
        SCOPED_TRACE(what);
        Sound sound;
        // A successful decode logs nothing, so this line must still be the last one then; a
        // failure puts its message after it.
        Logging::log("before", LogLevel::debug);
        EXPECT_EQ(sound.decode(state, preset).outcome, outcome);
        // Layer 0 is enabled in a new Sound, so this shows that decode cleared it and did not
        // merely leave the sound alone. The two payloads of zeros that load enable no layer
        // either.
        EXPECT_FALSE(sound.image->layers[0].properties.enabled);
        EXPECT_EQ(lastLogLine(), outcome == loaded ? "before"
                                 : outcome == corrupt
                                     ? "Error decoding preset, corrupted data"
                                     : "Error decoding preset, future preset format");
    }
}

TEST(StateChunk, AnyRecordBytesLoadWithTheirTextsEnded) {
    // Without a single zero, no text in the file has a terminator.
    auto payload = payloadOf(largestSound().encode(bank));
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(1);
    // Walks the chunks as they are stored: an id of 12 characters, a size of 4 bytes, then data
    // padded to 16, so that 20 bytes of data take up 32. Ids and sizes stay as they are, or the
    // chunks could no longer be found. An empty id ends the walk.
    for (ByteReader reader(payload); !reader.readText(12).empty();) {
        const auto size = reader.read<uint32_t>();
        for (auto& byte : std::span(payload).subspan(reader.position(), size))
            byte = static_cast<uint8_t>(1 + random() % 255);
        // Each byte becomes 1 to 255, never 0. The skip covers the padding too, which is left
        // untouched.
        reader.skip(roundUpTo(size, 16));
    }

    Sound sound;
    ASSERT_TRUE(sound.decode(sealPayload("LUMAR5 Bank", currentKey, "", payload), bank).ok());

    // Takes the last character of each text, which loading must have set to zero.
    const auto expectEnded = [](const auto&... texts) {
        EXPECT_THAT((std::array{texts.chars.back()...}), testing::Each('\0'));
    };
    const auto& image = *sound.image;
    const auto& layer = image.layers.back();
    const auto& chain = image.mainGroup().chain;
    expectEnded(image.properties.name, image.oscillatorNames.back().path, image.macros[3].name,
                image.modSlots.back().destination, layer.properties.name, layer.arp.name,
                layer.functions.back().sourceB, layer.modSlots.back().destination,
                chain.impulse.name, chain.properties.slotIds.back(), sound.records.tuning.name);
}

TEST(StateTags, TellTheKindAndTheFuture) {
    // Fills up with zeros to the given size, or cuts the tag short when the size is smaller.
    const auto tagged = [](std::string_view tag, size_t size = 64) {
        auto state = copyOf(asBytes(tag));
        return state.resize(size), state;
    };
    const auto untagged = [](size_t size, size_t at = 0, std::string_view text = "") {
        Bytes state(size);
        return put(state, at, text), state;
    };

    // A tag is compared past its terminator: an 'x' at byte 12 makes it unknown, which is why that
    // case gives its length of 13. Fifteen bytes are too few for a tag but still show the prefix,
    // so they count as unknown, while "LUMA" counts as nothing. Without a tag, 1356 bytes pass as
    // preset and as bank, 1772 as a bank only, and a tab or an accent in a text rules out both.
    const struct {
        const char* what;
        Bytes state;
        bool isPreset, isBank, isUnknown;
    } cases[]{
        {"current bank", tagged("LUMAR5 Bank"), false, true, false},
        {"old preset", tagged("LUMAR2.4 Preset"), true, false, false},
        {"later version", tagged("LUMAR9 Bank"), false, false, true},
        {"more behind the tag", tagged({"LUMAR5 Bank\0x", 13}), false, false, true},
        {"cut tag", tagged("LUMAR5 Bank", 15), false, false, true},
        {"cut prefix", tagged("LUMA", 4), false, false, false},
        {"nothing", {}, false, false, false},
        {"untagged preset", untagged(1356, 0, "LD Saw"), true, true, false},
        {"untagged bank", untagged(1772), false, true, false},
        {"too long", untagged(1773), false, false, false},
        {"tab in the name", untagged(1356, 0, "a\tb"), false, false, false},
        {"accent in the author", untagged(1356, 1164, "\xE9"), false, false, false},
    };
    for (const auto& [what, state, isPreset, isBank, isUnknown] : cases) {
        EXPECT_EQ(OSHelpers::isPresetTag(state), isPreset) << what;
        EXPECT_EQ(OSHelpers::isBankTag(state), isBank) << what;
        EXPECT_EQ(OSHelpers::isUnknownVersionTag(state), isUnknown) << what;
    }
}

TEST(ResetPreset, GivesAPlayableSawOnlyAsTheFactorySound) {
    Sound sound;
    const auto& image = *sound.image;
    EXPECT_TRUE(image.layers[0].properties.enabled && image.layers[0].filters[0].enabled);
    EXPECT_EQ(image.oscillatorNames[0].source(), "BASIC_SAW");
    // The default pattern fills the first 16 steps and leaves the rest empty.
    EXPECT_EQ(image.layers[15].arpPattern.steps[15].length, 32);
    EXPECT_EQ(image.layers[15].arpPattern.steps[16].length, 0);

    sound.image->mainGroup().chain.reverb.enabled = 1;
    sound.image->mainGroup().chain.inserts[2].properties.enabled = 1;
    // The chain's count and order are derived from the enabled flags: the reverb and one insert
    // make 2. Slot ids count from one, so inserts[2] is "insert3".
    rebuildFxChainFromFlags(*sound.image);
    EXPECT_EQ(image.mainGroup().chain.properties.count, 2);
    EXPECT_EQ(image.mainGroup().chain.properties.slotIds[1], "insert3");
    EXPECT_EQ(image.fxGroups[15].chain.properties.count, 10);

    // Without the factory sound, layer 0 gets no special treatment and equals any unused layer,
    // byte for byte.
    resetPreset(*sound.image, false);
    EXPECT_TRUE(sameBytes(image.layers[0], image.layers[1]));
}
