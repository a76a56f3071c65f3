/*
 * Checks how MoraChunkList writes records as named chunks and reads them back, also from data with
 * other sizes, unknown names or damage. The expected bytes are built by hand with chunk, + and
 * resized, independently of the list's own writer. A list refers to the caller's records: toBytes
 * takes their contents and read fills them in place, so a record must outlive its list.
 */
#include "base/codec/ChunkList.h"

#include <gmock/gmock.h>

#include <array>

namespace Kivo {
namespace {

using Record = std::array<uint8_t, 4>;

// A name of 12 bytes, a size of 4 and the data, filled up with zeros to a multiple of 16: one byte
// of data makes a chunk of 32.
Bytes chunk(std::string_view name, const Bytes& data) {
    ByteWriter writer;
    writer.writeText(name, 12);
    writer.write(static_cast<uint32_t>(data.size()));
    writer.writeBytes(data);
    writer.padTo(16);
    return writer.take();
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes resized(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(ChunkList, WritesTheIncludedRecordsInTheStoredForm) {
    std::array<uint8_t, 92> large;
    large.fill(9);
    Record hidden{};
    MoraChunkList list;
    // This name has 13 letters. The last falls away in the stored form, and reading still has to
    // find the chunk.
    list.addChunk(large, "PRESET_ENDIAN");
    list.addChunk([] { return false; }, hidden, "HIDDEN");
    list.add({}, {}, {}, "E");

    const auto expected = Bytes{'P', 'R', 'E', 'S', 'E', 'T', '_', 'E', 'N', 'D', 'I', 'A'} +
                          Bytes{92, 0, 0, 0} + Bytes(92, 9) + Bytes(4) + resized({'E'}, 16);
    // 16 + 92 rounds up to 112, and "E" without data adds 16. The end marker of 16 zeros that
    // toBytes appends is not counted.
    EXPECT_EQ(list.getSize(), 128u);
    EXPECT_EQ(list.toBytes(), expected + Bytes(16));

    large.fill(0);
    list.read(expected);
    EXPECT_EQ(large.back(), 9);
}

TEST(ChunkList, ReadsAcrossVersions) {
    // The explicit length takes the zero and the junk behind it into the name field; the name
    // still has to match "SHORT".
    const auto stored = chunk("UNKNOWN", {1}) + chunk({"SHORT\0junk", 10}, {1, 2}) +
                        chunk("LONG", Bytes(17, 3)) + chunk("LONG", {4}) +
                        chunk("OLD", Bytes(9, 5)) + Bytes(16) + chunk("BEHIND", {6});
    constexpr Record untouched{7, 7, 7, 7};
    auto shorter = untouched, longer = untouched, old = untouched, behind = untouched;
    size_t offered = 0;

    MoraChunkList list;
    list.addChunk([] { return false; }, shorter, "SHORT");
    list.addChunk(longer, "LONG");
    list.addChunk(behind, "BEHIND");
    const auto convert = [&](ByteSpan data) {
        offered = data.size();
        return false;
    };
    list.add(convert, {}, mutableBytesOf(old), "OLD");

    // The sum fits the padded data without headers: 16 for SHORT, 32 for the first LONG and 16 for
    // OLD. The unknown chunk and the second LONG add nothing.
    EXPECT_EQ(list.read(stored), 16u + 32 + 16);
    // Two stored bytes replace the first two and leave the rest at 7. The condition that returns
    // false keeps a record from being written, not from being read.
    EXPECT_EQ(shorter, (Record{1, 2, 7, 7}));
    // The first of two chunks with one name wins, cut to the record's 4 bytes; the 4 of the second
    // does not show up.
    EXPECT_EQ(longer, (Record{3, 3, 3, 3}));
    EXPECT_EQ(old, untouched);
    EXPECT_EQ(behind, untouched);
    // The converter is offered no more than the record holds, 4 of the 9 stored bytes, and by
    // returning false leaves the record alone.
    EXPECT_EQ(offered, 4u);
    EXPECT_EQ(MoraChunkList::find(stored, "LONG")->size(), 17u);
    // The end marker stops the search, so a chunk after it does not exist for find or read.
    EXPECT_FALSE(MoraChunkList::find(stored, "BEHIND"));
}

TEST(ChunkList, ValidatesNamesAndSizes) {
    // Header and data end at byte 19 and padding fills up to 32, so a cut at 19 loses nothing and
    // a cut at 18 loses data.
    const auto good = chunk("A", {1, 2, 3});
    const struct {
        const char* what;
        Bytes stored;
        bool valid;
    } cases[] = {
        {"nothing", {}, false},
        {"only an end marker", {0}, true},
        {"no end marker", good, true},
        {"padding cut off", resized(good, 19), true},
        {"data cut off", resized(good, 18), false},
        {"size cut off", resized(good, 15), false},
        {"second name cut off", good + Bytes{'B'}, false},
        {"lower case", good + chunk("a", {}), false},
        {"high byte", chunk("A\xE9", {}), false},
        {"junk behind the terminator", chunk({"A\0z", 3}, {}), true},
        {"largest", chunk("A", Bytes(102400)), true},
        {"too large", chunk("A", Bytes(102401)), false},
        {"size wraps", resized({'A'}, 12) + Bytes(20, 0xFF), false},
    };
    for (const auto& [what, stored, valid] : cases) {
        EXPECT_EQ(MoraChunkList::validate(stored), valid) << what;

        Record record{};
        MoraChunkList list;
        list.addChunk(record, "A");
        list.read(stored); // stays within the data even when that is not valid
    }
}

TEST(ChunkList, RenamesInPlace) {
    auto stored = chunk("LONGER_NAME", {1}) + chunk("KEEP", {2}) + chunk("B", {3});
    // An empty result keeps the name. A shorter one must clear the rest of the field, as "A" over
    // "LONGER_NAME" shows, and a longer one is cut to 12 letters.
    MoraChunkList::renameChunks(stored, [](std::string_view name) {
        return name == "KEEP" ? "" : name == "B" ? "THIRTEEN_LONG" : "A";
    });
    EXPECT_EQ(stored, chunk("A", {1}) + chunk("KEEP", {2}) + chunk("THIRTEEN_LON", {3}));
}

} // namespace
} // namespace Kivo
