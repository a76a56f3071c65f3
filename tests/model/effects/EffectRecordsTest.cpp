/*
 * Pins where each effect unit's record lies in the chain record and which default bytes it holds,
 * then exercises the functions that look up, add and remove units. Expected bytes are written as
 * hex text and compared with raw memory, so a changed field order or default shows up. The editing
 * tests follow the order of units together with the split flag stored per position, and feed in
 * unit numbers and counts that only damaged data would contain.
 */
#include "model/effects/ChainEditing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

using namespace OSHelpers::FX;

namespace {

// Splits at white space, so "0" and "00" both give one zero byte. Each word is read into an int,
// because a stream would read a uint8_t as a single character; the loop ends when no further
// number can be read.
std::vector<uint8_t> fromHex(const char* text) {
    std::istringstream words(text);
    std::vector<uint8_t> bytes;
    for (int byte = 0; words >> std::hex >> byte;)
        bytes.push_back(uint8_t(byte));
    return bytes;
}

// Goes by length(), so an id left behind after the last unit does not appear here and has to be
// checked directly in slotIds.
std::vector<std::string> namesIn(const FX_CHAIN_PRESET& chain) {
    std::vector<std::string> names;
    for (int i = 0; i < chain.properties.length(); ++i)
        names.emplace_back(chain.properties.slotIds[size_t(i)].view());
    return names;
}

} // namespace

TEST(EffectRecords, EveryUnitHasItsStoredPlaceAndDefaults) {
    const struct {
        FXId id;
        // Offset and size are in bytes, the offset from the start of the chain. enabledAt is
        // counted from the start of the unit's own record; it is 32 for impulse and tranceGate,
        // whose enabled byte is not first. Neighbouring inserts show the spacing: 39056 + 1088 =
        // 40144.
        ptrdiff_t offset, size, enabledAt;
        // Default bytes beginning at the enabled byte, not at the start of the record. The list
        // may stop before the record does.
        const char* fromEnabledByte;
    } cases[] = {
        {FXId::delay, 706, 28, 0,
         "00 FF 18 0F 44 6D 31 05 70 69 6E 67 70 6F 6E 67 0 0 0 0 0 0 0 0 1"},
        {FXId::reverb, 734, 32, 0,
         "0 FF 11 4E FF D 6E 29 26 0 73 6F 6C 61 72 0 0 0 0 0 0 0 0 0 0 0 4F 4B 0 64 C 0"},
        {FXId::impulse, 768, 88, 32, "00 7F 19 00 00 00 7F 00 00 00 00 00 0A D7 23 3C"},
        {FXId::glitch, 856, 36924, 0, "00 00 7F 00 03 7F 00 00 0 0 0 0 0 0 0 0 0 0 80 3F"},
        {FXId::otter, 37780, 20, 0, "00 5A 28 40 64 36 6C 00 EC 00 40 40 40 10 10 01 01 01 00 00"},
        {FXId::filter, 37800, 20, 0, "00 FF 7F 00 6C 70 32 34 00"},
        {FXId::tranceGate, 37820, 116, 32,
         "00 01 7F 01 7F 08 7F 00 00 75 75 75 75 75 75 75 75 00 00 00 7F"},
        {FXId::eq3, 37952, 8, 0, "00 05 04 0C 00 00 3F 00"},
        {FXId::insert2, 39056, 1088, 0, "00 00 64 4B"},
        {FXId::insert3, 40144, 1088, 0, "00 00 64 4B"},
        {FXId::boost, 43408, 5, 0, "00 48 40 0E 40"},
        {FXId::follower, 43413, 5, 0, "00 28 00 18 00"},
        {FXId::ducker, 43418, 5, 0, "00 6E 2E 1E 00"},
        {FXId::vinylizer, 43423, 24, 0,
         "0 7F 7F 0 10 0 20 10 0 20 10 0 10 10 10 10 10 0 10 40 10 0 10 0"},
        {FXId::bucketDelay, 43447, 10, 0, "00 40 40 40 00 00 7F 01 00 7F"},
        {FXId::vowelFilter, 43457, 10, 0, "00 2A 3F 54 69 7F 00 40 7F 00"},
        {FXId::particle, 43467, 15, 0, "00 32 18 19 65 7F FF 01 0C 78 00 0C 1F 0C 00"},
    };
    FX_CHAIN_PRESET chain;
    const auto* start = reinterpret_cast<const uint8_t*>(&chain);
    for (const auto& c : cases) {
        SCOPED_TRACE(getSlotId(c.id));
        // Two ways into the same record: the span covers it from its first byte, while
        // getPresetData points at the enabled byte. Both are checked against the same start
        // address.
        const auto record = getPresetDataAndSize(chain, c.id);
        const auto* enabled = getPresetData(chain, c.id);
        const auto expected = fromHex(c.fromEnabledByte);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(record.data()) - start, c.offset);
        EXPECT_EQ(std::ssize(record), c.size);
        EXPECT_EQ(enabled - start, c.offset + c.enabledAt);
        // Compares as many bytes as the case lists: for impulse, 16 of its 88, starting at byte 32
        // of the record.
        EXPECT_EQ(std::vector(enabled, enabled + expected.size()), expected);
    }
    // These eight bytes lie before the delay record at 706, the lowest offset in the table, so no
    // case above reaches them.
    EXPECT_EQ(std::vector(start + 577, start + 585), fromHex("00 00 14 64 00 00 14 64"));
}

TEST(EffectRecords, InsertBlocksHoldTheirStoredDefaultsInTypeOrder) {
    // The index is the numeric value of the insert type, so the order matters and every type that
    // getAllInsertTypes returns needs an entry.
    const char* const blocks[] = {
        "64 4B 3F 3F 14 4B",
        "00 64 10 3F 7F 64",
        "64 64 3F 64 64 4A",
        "63 4B 3F 3F 3F 64",
        "00 7F 28 7F 00 7F",
        "28 7F 32 64 7F",
        "3F 3F 7F 04 00 7F 19 40 3F",
        "00 00 40 00 00 7F",
        "00 00 7F 40",
        "00 7F 70 70",
        "00 7F 20 00 40 40 64 00 7F",
        "00 7F 14 18 24",
        "00 7F 2D 32 01 0A 00 23",
        "20 60 40 40 00 40 40",
        "00 00 40 20 7F 10 40 40",
        "00 7F 00 00 10 7F",
        "00 00 7F 40 7F 20 40 20 40 20",
        "00 00 64 00 00 7F",
        "00 60 20 60 40 40",
        "70 40 20 6F 60",
        "00 00 00 40 00 40 00 40 00 5F 58 32 5F 00 7F 40 64",
        "00 00 54 4C 35 2E 69 2A 00 7F 7F 7F 14",
        "00 00 26 3E 63 56 68 34 4A 7F 7F 7F 7F 7F 3F 00 1D 00 00 7F 40 7F",
        "00 00 05 05 14 58 3F 19 00 7F 40 7F",
        "00 00 05 05 05 14 58 3F 19 1A 00 7F 40 7F",
        "00 00 19 00 20 64 02 7D 3F 5C 40 7F",
        "00 00 7F 24 5F 00 00 20 3E 02 32 00 40 7F 2C",
        "00 00 00 40 40 40 0A 40 40 7F",
        "00 00 00 00 7F",
        "00 00 20",
        "00",
    };
    // One slot holds a block for every type at once, so a single default object is enough for the
    // whole loop.
    const INSERT_FX_PRESET slot;
    for (const auto type : getAllInsertTypes()) {
        auto expected = fromHex(blocks[int(type)]);
        // Blocks are compared at their full 34 bytes. The padding demands zeros after the listed
        // values: a block listed with 5 bytes must end in 29 zeros.
        expected.resize(34);
        const auto block = slot.block(type);
        EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), expected) << getFXName(type);
    }
    EXPECT_EQ(slot.name.view(), "FX");
    // A number outside the types gives an empty name.
    EXPECT_STREQ(getFXName(Kivo::InsertType(-1)), "");
}

TEST(EffectUnits, Names) {
    for (const auto id : getAllFXIds())
        EXPECT_EQ(fxIdFromName(getSlotId(id)), id);
    // The spelling with capitals finds the unit as well, but a name must be complete: "vowel"
    // alone does not find the vowel filter.
    EXPECT_EQ(fxIdFromName("Bucket Delay"), FXId::bucketDelay);
    EXPECT_EQ(fxIdFromName("vowel"), std::nullopt);
    EXPECT_EQ(fxIdFromName(""), std::nullopt);
    EXPECT_EQ(getDisplayName("tg"), "Trancegate");
    EXPECT_EQ(getDisplayName("eq3"), "EQ3");
    EXPECT_EQ(getDisplayName("analog phaser 2"), "Analog Phaser 2");
}

TEST(ChainEditing, ABandSplitStaysWithItsUnit) {
    FX_CHAIN_PRESET chain;
    EXPECT_EQ(addToChain(chain, FXId::delay), 0);
    // Position 7 is past the end of a chain with one unit, so the new unit is appended and the
    // call returns 1, the place it really got.
    EXPECT_EQ(addToChain(chain, FXId::insert1, 7), 1);
    chain.properties.positions[1].split = 1;

    // Inserting at 1 moves insert1 to position 2. Its split flag has to move along, and the new
    // unit must start without one.
    EXPECT_EQ(addToChain(chain, FXId::insert3, 1), 1);
    EXPECT_EQ(namesIn(chain), (std::vector<std::string>{"delay", "insert3", "insert1"}));
    EXPECT_TRUE(isEnabled(chain, FXId::insert3));
    EXPECT_EQ(chain.properties.positions[1].split, 0);
    EXPECT_EQ(chain.properties.positions[2].split, 1);
    // Asking for any insert gives a free one: 1 and 3 are taken, so the answer is insert2 although
    // insert5 was named. The delay exists once and is already in the chain, so there is nothing to
    // give.
    EXPECT_EQ(getSlotIdByName(chain, FXId::insert5), FXId::insert2);
    EXPECT_EQ(getSlotIdByName(chain, FXId::delay), std::nullopt);

    // The reverb is not in the chain, so the first call must change nothing. Removing the delay
    // moves both inserts down by one, the split flag goes from 2 to 1 with insert1, and the
    // vacated last entry is cleared.
    removeFromChain(chain, FXId::reverb);
    removeFromChain(chain, FXId::delay);
    EXPECT_EQ(namesIn(chain), (std::vector<std::string>{"insert3", "insert1"}));
    EXPECT_EQ(chain.properties.positions[1].split, 1);
    EXPECT_EQ(chain.properties.positions[2].split, 0);
    EXPECT_EQ(chain.properties.slotIds[2].view(), "");
}

TEST(ChainEditing, ANumberThatNamesNoUnitChangesNothing) {
    // One below the first unit, the first number past the last, and one far beyond. The delay is
    // there to show that a refused call leaves an existing chain alone.
    for (const auto id : {FXId(-1), FXId(numFXIds), FXId(100)}) {
        FX_CHAIN_PRESET chain;
        addToChain(chain, FXId::delay);
        EXPECT_EQ(addToChain(chain, id), -1);
        EXPECT_FALSE(isInChain(chain, id));
        removeFromChain(chain, id);
        EXPECT_EQ(namesIn(chain), std::vector<std::string>{"delay"});
        EXPECT_EQ(getPresetData(chain, id), nullptr);
        EXPECT_TRUE(getPresetDataAndSize(chain, id).empty());
        EXPECT_STREQ(getSlotId(id), "");
    }
}

TEST(ChainEditing, AnyStoredCountStaysInsideTheRecord) {
    // The count is a signed byte, so a file can hold anything from -128 to 127. A negative count
    // acts as an empty chain and the unit lands at 0; 31 leaves one last place; 32 and more count
    // as full and give -1.
    for (const auto [count, position] : {std::pair{-128, 0}, {31, 31}, {32, -1}, {127, -1}}) {
        FX_CHAIN_PRESET chain;
        chain.properties.count = int8_t(count);
        EXPECT_EQ(addToChain(chain, FXId::otter), position);
        EXPECT_EQ(isInChain(chain, FXId::otter), position >= 0);
        EXPECT_EQ(chain.properties.bypass, 0);
    }
}
