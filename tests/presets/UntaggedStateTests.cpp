/*
 * Builds states that carry no tag, where a value is known by its offset alone, and checks where
 * the decoder puts each one. Most tests patch a few bytes of a zeroed or counting buffer and pass
 * it to load, which decodes it and checks the version on the way. The expected moves are pairs of
 * offsets, so a misplaced field shows as a wrong counting byte. Other tests cover scrambling, byte
 * order, earlier revisions and values that are converted instead of copied.
 */
#include "StateFixture.h"

#include <bit>

using namespace Kivo;
using namespace Kivo::test;
using namespace std::string_view_literals;
using enum StateKind;

namespace {

// Oscillator records are 56 bytes each and start at byte 28, so the last of the four is at 196.
constexpr size_t lastOscillator = 28 + 3 * 56;
// The layers follow the oscillators directly, as 28 + 4 * 56 = 252. With 164 bytes each, the last
// one starts at 744 and ends before byte 908.
constexpr size_t lastLayer = 252 + 3 * 164;

/// A plain bank of the last revision in which every byte can be told from its neighbours.
Bytes markedBank() {
    // The patches give the counting bytes meaning where the decoder interprets them: two
    // terminated texts, revision 18 at byte 909, a 16-bit 100 at 1092, four zeros at 1352 where
    // scrambled() puts its key, and a tuning of 0x01B8 = 440 at 1356.
    auto old = countingBytes(1772);
    put(old, 0, "BA Deep\0"sv);
    put(old, 1164, "Ann\0"sv);
    put(old, 909, {18});
    put(old, 1092, {100, 0});
    put(old, 1352, {0, 0, 0, 0, 0xB8, 0x01});
    return old;
}

Sound load(const Bytes& state, uint32_t expectedVersion = 1000) {
    Sound sound;
    // The size alone tells the kind: a preset has 1356 bytes, and markedBank() goes on to 1772.
    const auto result = sound.decode(state, state.size() > 1356 ? bank : preset);
    EXPECT_TRUE(result.ok() && result.untagged);
    EXPECT_EQ(result.storedVersion, expectedVersion);
    EXPECT_EQ(sound.image->version.value, 2000u);
    return sound;
}

// XORs the first 1352 bytes with a 128-byte table, made of the key rotated left by 0 to 31 bits.
// The bank bytes from 1356 on stay plain.
Bytes scrambled(Bytes state, uint32_t key) {
    ByteWriter table;
    for (int word = 0; word < 32; ++word)
        table.writeBigEndian(std::rotl(key, word));
    // The sum may wrap around 32 bits without a jump in the table, since 2^32 is a multiple of
    // 128. Key 0xFFFFFF9B starts at index 27, reaches 127 at i = 100 and goes on with 0.
    for (uint32_t i = 0; i < 1352; ++i)
        state[i] ^= table.bytes()[(key + i) % 128];
    // The first table word is the key rotated by 0, so these four bytes hold the key itself, high
    // byte first.
    put(state, 1352, copyOf(table.bytes().first(4)));
    return state;
}

} // namespace

TEST(UntaggedState, OscillatorsAndLayersAreMovedFieldByField) {
    auto old = markedBank();
    put(old, lastOscillator + 4, "Rom/Bass\0"sv);
    const auto sound = load(old);
    const auto& image = *sound.image;
    const auto& layer = image.layers[3];
    const auto& effects = image.fxGroups[3].chain;
    const auto block = ByteSpan(old).subspan(lastLayer);

    expectMoved(
        ByteSpan(old).subspan(lastOscillator), bytesOf(image.oscillators[3]),
        {{0, 39, 2}, {2, 0, 2}, {4, 3, 9}, {34, 58, 2}, {36, 35, 4}, {40, 41, 12}, {52, 54, 4}});
    // These two values of the oscillator lie outside its 56-byte record.
    expectMoved(old, bytesOf(image.oscillators[3]), {{957, 53}, {1193, 2}});

    expectMoved(block, bytesOf(layer),
                {{0, 0, 2},
                 {162, 2},
                 {4, 73, 4},
                 {8, 139, 16},
                 {24, 173, 12},
                 {160, 185, 2},
                 {104, 187},
                 {106, 188},
                 {114, 190, 2}});
    expectMoved(block, bytesOf(layer.arp),
                {{105, 38}, {107, 34}, {108, 32, 2}, {110, 35, 3}, {113, 42}});
    expectMoved(block, bytesOf(layer.lfos[0]), {{38, 20}});
    expectMoved(block, bytesOf(layer.lfos[1]), {{39, 21}});
    for (size_t lfo = 0; lfo < 2; ++lfo) {
        // The two LFOs share one interleaved run. The exchange reads at the old offset and then
        // steps by 2, so LFO 0 takes 76, 78 up to 102 and LFO 1 takes 77, 79 up to 103. The list
        // gives the target bytes in that order.
        size_t from = 76 + lfo;
        for (const size_t to : {0, 1, 2, 3, 14, 15, 16, 17, 18, 19, 4, 5, 6, 7})
            expectMoved(block, bytesOf(layer.lfos[lfo]), {{std::exchange(from, from + 2), to}});
        for (size_t m = 0; m < 6; ++m)
            expectMoved(block, bytesOf(layer.lfos[lfo]), {{148 + 2 * m + lfo, 8 + m}});
    }

    expectMoved(block, bytesOf(effects.boost), {{36, 0}, {40, 1, 4}});
    expectMoved(block, bytesOf(effects.tranceGate), {{52, 32, 5}, {58, 38}, {60, 41, 8}});
    expectMoved(block, bytesOf(effects.delay), {{68, 0, 8}});
}

TEST(UntaggedState, MainSectionsAndBankSettingsAreMovedFieldByField) {
    auto old = markedBank();
    // Row 9 of the modulation matrix, in three bytes. The amount 0xFE is signed, so it has to
    // widen to 0xFFFE and not to 0x00FE.
    put(old, 998, {5, 6, 0xFE});
    put(old, 1079, {3});
    // Equalizer values: 0xFD is a gain of -3, 50 comes out as 5000 for the high shelf with gain 4,
    // and 0x2C, 0x01 is 300 with the low byte first.
    put(old, 1094, {0xFD, 0, 50, 4, 0x2C, 0x01});
    const auto sound = load(old);
    const auto& image = *sound.image;
    const auto& main = image.mainGroup().chain;

    expectMoved(old, bytesOf(image.properties),
                {{0, 0, 8}, {908, 32}, {930, 33}, {953, 34}, {1164, 35, 4}});
    expectMoved(old, bytesOf(main.delay), {{910, 0, 8}});
    expectMoved(old, bytesOf(main.reverb), {{918, 0, 8}});
    expectMoved(old, bytesOf(main.filter), {{926, 0, 4}});
    expectMoved(old, bytesOf(main.tranceGate), {{1132, 0, 8}, {1074, 32, 5}, {1082, 41, 8}});
    expectMoved(old, bytesOf(image.filterMod), {{934, 0, 8}});
    expectMoved(old, bytesOf(image.ampMod), {{942, 0, 8}});
    expectMoved(old, bytesOf(image.vibrato), {{950, 1, 2}, {952, 0}});
    expectMoved(old, bytesOf(image.pitchBend), {{958, 0, 2}});
    expectMoved(old, bytesOf(image.arp), {{1100, 0, 8}, {1006, 32, 2}});
    expectMoved(old, bytesOf(image.featureMatrix[3]), {{1069, 1, 3}, {1072, 5, 2}});
    expectMoved(old, bytesOf(image.lfos[1]), {{1185, 0, 5}});
    expectMoved(old, bytesOf(sound.records.sound),
                {{1356, 0, 7}, {1364, 7}, {1764, 8}, {1766, 9, 2}, {1769, 12, 3}, {1564, 16, 4}});

    // The 3 stored at byte 1079 is converted, not copied: it stands for a length of 32.
    EXPECT_EQ(main.tranceGate.length, 32);
    EXPECT_TRUE(main.reverb.model.empty());
    EXPECT_TRUE(sameBytes(image.modSlots[9], {5, 6, 0xFFFE, ""}));

    using enum EQ_BAND::Shape;
    EXPECT_TRUE(sameBytes(main.eq, {{{1, lowShelf, 100, -3, 64},
                                     {1, peak, 2000, 300, 64},
                                     {1, peak, 2000, 0, 64},
                                     {1, highShelf, 5000, 4, 127}}}));
}

TEST(UntaggedState, ScramblingAndByteOrderMakeNoDifference) {
    const auto plain = markedBank();
    auto bigEndian = plain;
    // These are 16-bit fields. The last two lie beyond the scrambled bytes, so their order has to
    // be handled there as well.
    for (const size_t at : {1092, 1098, 1356, 1358})
        std::swap(bigEndian[at], bigEndian[at + 1]);

    const auto expected = load(plain);
    for (const auto& state : {scrambled(plain, 0xFFFFFF9B), scrambled(bigEndian, 0x12345678)}) {
        const auto sound = load(state);
        EXPECT_TRUE(sameBytes(*sound.image, *expected.image));
        EXPECT_TRUE(sameBytes(sound.records.sound, expected.records.sound));
    }
}

TEST(UntaggedState, EarlierRevisionsPassThroughAllLaterFixes) {
    // Each row gives the version that a revision byte is reported as and the values that survive
    // its fixes. Revision 14 turns depths of 100 and -50 into 12 and -6. The chorus value counts
    // from 16 on, the direction from 17 and the velocity from 18, while 13 gives the same results
    // as 18.
    const struct {
        uint8_t revision;
        uint32_t version;
        std::array<int, 5> values; ///< two pitch depths, chorus, direction, velocity to envelope
    } cases[]{
        {13, 1000, {100, -50, 9, 1, 7}}, {14, 1410, {12, -6, 0, 0, 0}},
        {15, 1410, {100, -50, 0, 0, 0}}, {16, 1410, {100, -50, 9, 0, 0}},
        {17, 1410, {100, -50, 9, 1, 0}}, {18, 1000, {100, -50, 9, 1, 7}},
    };
    for (const auto& [revision, version, values] : cases) {
        Bytes old(1356);
        put(old, 909, {revision});
        // The interleaved pitch depths of the two LFOs: 100, and 0xCE, which is -50 as a signed
        // byte.
        put(old, lastLayer + 88, {100, 0xCE});
        put(old, lastLayer + 51, {9});
        put(old, 1193, {1});
        put(old, lastLayer + 23, {7});

        const auto sound = load(old, version);
        const auto& layer = sound.image->layers[3];
        EXPECT_THAT(values,
                    testing::ElementsAre(
                        layer.lfos[0].legacyToPitch, layer.lfos[1].legacyToPitch,
                        sound.image->fxGroups[3].chain.inserts[0].block(InsertType::chorus)[5],
                        static_cast<int>(sound.image->oscillators[3].direction),
                        layer.filters[0].velocityToEnvelope))
            << int(revision);
    }
}

TEST(UntaggedState, InsertSettingsFollowTheirType) {
    const std::pair<InsertType, std::vector<int8_t>> cases[]{
        {InsertType::flanger, {1, 2, 3, 4, 5, 6}},
        {InsertType::phaser, {1, 2, 4, 5, 6, 6}},
        {InsertType::distortion, {1, 2, 3, 5, 4, 6}},
    };
    // The buffer is reused from case to case, so each put has to overwrite the on byte, the type
    // and the six settings.
    Bytes old(1356);
    for (const auto& [type, settings] : cases) {
        put(old, 1046, {1, static_cast<uint8_t>(type), 1, 2, 3, 4, 5, 6});
        const auto insert = load(old).image->mainGroup().chain.inserts[0];
        EXPECT_EQ(insert.properties.type, type);
        EXPECT_THAT(insert.block(type).first(6), testing::ElementsAreArray(settings));
    }

    // The on byte and the settings 1 to 6 are still in the buffer. With an unknown type none of
    // them may arrive, and the insert has to equal a default one.
    for (const uint8_t unknownType : {31, 255}) {
        put(old, 1047, {unknownType});
        EXPECT_TRUE(sameBytes(load(old).image->mainGroup().chain.inserts[0], {}));
    }
}

TEST(UntaggedState, NoteBytesBecomeStepsAndANameGetsACategory) {
    Bytes old(1356);
    // These 28 characters fill the space up to the first oscillator without a terminator. The
    // loaded name gains "-- " in front and keeps 24 of them, 27 in all. A name that starts with a
    // category, such as "BA Deep", stays as it is.
    put(old, 0, "Bass with a very long name!!");
    // The two note bytes differ just in the top bit. With it, 0x93 gives length 32 and octave -1;
    // without it, 0x13 gives a step of length 0. Their velocities follow 16 bytes later.
    put(old, lastLayer + 116, {0x93, 0x13});
    put(old, lastLayer + 132, {80, 90});
    put(old, 1029, {0xFF});

    const auto sound = load(old);
    const auto& steps = sound.image->layers[3].arpPattern.steps;
    EXPECT_EQ(steps[0], (ArpStep{32, -1, 0, 80}));
    EXPECT_EQ(steps[1], (ArpStep{0, 0, 0, 90}));
    EXPECT_EQ(steps[16], (ArpStep{32, 0, 0, 127}));
    EXPECT_EQ(sound.image->arpPattern.steps[15], (ArpStep{128, 5, 0, 0}));
    EXPECT_EQ(sound.image->arpPattern.steps[16], ArpStep{});
    EXPECT_EQ(sound.image->properties.legacyName, "-- Bass with a very long na");
}
