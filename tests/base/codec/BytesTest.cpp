/*
 * Checks the byte writer against the reader, the reader past its end, and zlib in both directions.
 * Failures show in two ways: a reader remembers an overrun, so one ok() after a run of reads
 * covers them together, while zlibDecompressInto tells how the stream ended and how many bytes
 * came out.
 */
#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"
#include "base/codec/Zlib.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

TEST(Bytes, WriterAndReaderAgreeOnByteOrderAndFields) {
    ByteWriter writer;
    // The plain write puts the low byte first: 0x0102 becomes 2, 1.
    writer.write<uint16_t>(0x0102);
    writer.writeBigEndian<int32_t>(-2);
    // The number is the width of the field: "ab" gains a zero, while "long" is cut to "lo" with no
    // terminator.
    writer.writeText("ab", 3);
    writer.writeText("long", 2);
    // 2 + 4 + 3 + 2 = 11 bytes so far, so one zero follows.
    writer.padTo(4);
    EXPECT_THAT(writer.bytes(),
                testing::ElementsAre(2, 1, 0xFF, 0xFF, 0xFF, 0xFE, 'a', 'b', 0, 'l', 'o', 0));

    ByteReader reader(writer.bytes());
    EXPECT_EQ(reader.read<uint16_t>(), 0x0102);
    EXPECT_EQ(reader.readBigEndian<int32_t>(), -2);
    EXPECT_EQ(reader.readText(3), "ab");
    EXPECT_EQ(reader.readText(2), "lo");
    EXPECT_TRUE(reader.ok());
}

TEST(Bytes, AnOverrunChangesNothingAndSticks) {
    const Bytes data{1, 2, 3};
    ByteReader reader(data);
    uint32_t record = 7;
    EXPECT_FALSE(reader.readInto(record));
    EXPECT_EQ(record, 7u);
    // Going back does not clear the failure: even a byte that is there now reads as 0.
    reader.seek(0);
    EXPECT_EQ(reader.read<uint8_t>(), 0);
    EXPECT_FALSE(reader.ok());

    ByteReader wrapping(data);
    wrapping.skip(1);
    // Position 1 plus SIZE_MAX wraps to 0, which a bounds check by addition would let through.
    EXPECT_TRUE(wrapping.readBytes(SIZE_MAX).empty());
    EXPECT_FALSE(wrapping.ok());
}

TEST(Zlib, TellsIntactStreamsFromCutDamagedAndOverlongOnes) {
    Bytes plain(5000);
    juce::Random(1).fillBitsRandomly(plain.data(), plain.size());
    const auto stream = zlibCompress(plain, Compression::fastest);
    EXPECT_THAT(ByteSpan(stream).first(2), testing::ElementsAre(0x78, 0x01));

    auto padded = stream, badChecksum = stream;
    padded.resize(stream.size() + 7);
    // The stream ends in a checksum of the plain bytes, so all 5000 come out before the damage
    // shows.
    badChecksum.back() ^= 1;
    // Random bytes don't shrink and are stored as they are: 2 bytes of stream header and 5 of
    // block header leave 1000 of the 1007.
    const Bytes cut(stream.begin(), stream.begin() + 1007); // 7 bytes of headers

    using enum Inflated::Stream;
    const struct {
        Bytes stream;
        size_t room;
        Inflated expected;
    } cases[] = {
        {stream, 5000, {complete, 5000}},
        {padded, 5000, {complete, 5000}},
        {stream, 6000, {complete, 5000}},
        {stream, 4999, {tooLong, 4999}},
        {stream, 0, {tooLong, 0}},
        {cut, 5000, {damaged, 1000}},
        {badChecksum, 5000, {damaged, 5000}},
        {{}, 5000, {damaged, 0}},
    };
    for (const auto& [input, room, expected] : cases) {
        SCOPED_TRACE(testing::Message() << input.size() << " bytes into " << room);
        Bytes output(room);
        const auto inflated = zlibDecompressInto(input, output);
        EXPECT_EQ(inflated.stream, expected.stream);
        ASSERT_EQ(inflated.size, expected.size);
        EXPECT_TRUE(std::equal(plain.data(), plain.data() + expected.size, output.begin()));
        // zlibDecompress wants the exact size: room for 6000 fails here, though the call above
        // reports the stream as complete.
        EXPECT_EQ(zlibDecompress(input, room).ok(), expected.stream == complete && room == 5000);
    }
}

TEST(Zlib, PacksSilenceButRefusesAnImpossibleSizeUnallocated) {
    const Bytes zeros(1 << 22);
    const auto stream = zlibCompress(zeros, Compression::best);
    EXPECT_EQ(zlibDecompress(stream, zeros.size()).valueOr({}), zeros);
    // Deflate shrinks data by a factor of about 1032 at most, so a stream of a few kilobytes can't
    // hold 2^50 bytes and its length alone rules the size out.
    EXPECT_FALSE(zlibDecompress(stream, size_t{1} << 50));
}

} // namespace
} // namespace Kivo
