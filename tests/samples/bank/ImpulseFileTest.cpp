/*
 * Checks the BitPacker codec on its own and then the impulse files that carry its blocks.
 * Generated bursts go through encode and decode at 16 and 24 bits, and fixed byte patterns pin the
 * stored format. Impulse files are either written by encodeImpulse or put together by plainFile,
 * whose header fields can contradict the data. A file opens only under a matching name, so tests
 * that use plainFile must decode as "Room".
 */
#include "samples/bank/ImpulseFile.h"
#include "base/codec/ByteWriter.h"
#include "samples/bank/BankScrambler.h"
#include "samples/bank/BitPacker.h"

#include <gtest/gtest.h>

#include <random>

using namespace Kivo;

namespace {

/// Silences broken by bursts of every size: they call for the longest length codes both ways.
template <class Sample>
std::vector<Sample> bursts(int bits) {
    // The fixed seed gives the same samples on each run, so a failure can be repeated.
    std::mt19937 random(1);
    const int32_t highest = (1 << (bits - 1)) - 1;
    std::vector<Sample> samples;
    // Each pass adds 300 zeros, 100 samples that alternate between the two extremes, and 100
    // random ones. The shift then shrinks the bursts: at 16 bits they start at 32767 and -32768
    // and end at 0 and -1. That makes 500 samples per bit, or 8000 in all.
    for (int shift = 0; shift < bits; ++shift) {
        samples.insert(samples.end(), 300, 0);
        for (int i = 0; i < 200; ++i)
            samples.push_back(Sample(
                (i < 100 ? (i % 2 ? highest : -highest - 1) : int32_t(random()) >> (32 - bits)) >>
                shift));
    }
    return samples;
}

template <class Sample>
void expectRoundTrip(int bits) {
    const auto samples = bursts<Sample>(bits);
    const auto block = BitPacker::encode(samples);
    std::vector<Sample> decoded(samples.size());
    EXPECT_TRUE(BitPacker::decode(block, decoded));
    EXPECT_EQ(decoded, samples);
    // The last byte is needed: a block that is one byte short must be refused, not filled up.
    EXPECT_FALSE(BitPacker::decode(ByteSpan(block).first(block.size() - 1), decoded));
}

/// An untagged file with a plain header, around a block of two samples.
Bytes plainFile(uint32_t rate, int32_t frames, uint8_t flags, uint32_t leftSize, uint32_t rightSize,
                uint32_t count = 0) {
    ByteWriter writer;
    // These eight words make a 32-byte header. The count is scrambled with the name, and the flags
    // go into the top byte of their word.
    for (const uint32_t word : {BankScrambler("Room").scrambleCount(count), rate, uint32_t(frames),
                                0u, uint32_t(flags) << 24, leftSize, rightSize, 0u})
        writer.write(word);
    // This is the block for two zero samples, as WritesTheStoredBits shows. A size of 2 and a
    // length of 2 therefore describe it correctly.
    writer.writeBytes(Bytes{0x00, 0xFA});
    return writer.take();
}

} // namespace

TEST(BitPacker, WritesTheStoredBits) {
    using Samples = std::vector<int16_t>;
    // Even no samples take one byte, so an empty block is damage and is refused below.
    EXPECT_EQ(BitPacker::encode(Samples{}), (Bytes{0}));
    EXPECT_EQ(BitPacker::encode(Samples{1}), (Bytes{0, 0xF8}));
    EXPECT_EQ(BitPacker::encode(Samples{-1}), (Bytes{0, 0xFC}));
    EXPECT_EQ(BitPacker::encode(Samples{0, 0}), (Bytes{0, 0xFA}));
    EXPECT_EQ(BitPacker::encode(Samples{5}), (Bytes{0, 0b001'0'1111}));
}

TEST(BitPacker, IsLosslessAndRefusesDamage) {
    expectRoundTrip<int16_t>(16);
    expectRoundTrip<int32_t>(24);

    Bytes endlessRun(40, 0xFF);
    // The opening byte stays 0 as in a good block, so the refusal has to come from the endless
    // ones behind it.
    endlessRun[0] = 0;
    std::vector<int16_t> decoded(1);
    for (const auto& block : {Bytes{}, endlessRun, Bytes{0, 0b011}, Bytes{1, 0, 0}})
        EXPECT_FALSE(BitPacker::decode(block, decoded));
}

TEST(ImpulseFile, ReadsBackOnlyUnderItsOwnName) {
    ImpulseSamples samples{48000, bursts<int16_t>(16), bursts<int16_t>(16)};
    // Reversing one side makes the channels differ, so a mix-up of left and right would show.
    std::ranges::reverse(samples.right);
    const auto file = encodeImpulse(samples, "Halls/Big Room");

    // Only the part after the last slash counts, in any case.
    const auto read = decodeImpulse(file, "Moved/BIG ROOM");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->sampleRate, 48000u);
    EXPECT_EQ(read->left, samples.left);
    EXPECT_EQ(read->right, samples.right);

    EXPECT_EQ(decodeImpulse(file, "Small").error(), "Corrupt: Can't load impulse \"Small\"");
    for (const size_t size : {size_t(0), size_t(31), size_t(52), file.size() - 1})
        EXPECT_FALSE(decodeImpulse(ByteSpan(file).first(size), "Big Room")) << size;
}

TEST(ImpulseFile, ChecksTheHeaderBeforeItAllocates) {
    // Flag 2 promises stereo, but the right size is 0, so the file loads as mono.
    const auto stereoWithoutRight = decodeImpulse(plainFile(44100, 2, 2, 2, 0), "Room");
    ASSERT_TRUE(stereoWithoutRight);
    EXPECT_FALSE(stereoWithoutRight->isStereo());

    // Each file breaks one claim: the rate, the length, the left size, a right block that is not
    // there, or the count. INT32_MAX frames would take about 4 GB of 16-bit samples, for a file of
    // 34 bytes.
    for (const auto& file :
         {plainFile(0, 2, 0, 2, 0), plainFile(400000, 2, 0, 2, 0), plainFile(44100, 0, 0, 2, 0),
          plainFile(44100, INT32_MAX, 0, 2, 0), plainFile(44100, INT32_MAX, 0, UINT32_MAX, 0),
          plainFile(44100, 2, 0, 0, 0), plainFile(44100, 2, 2, 2, 2),
          plainFile(44100, 2, 0, 2, 0, 2)})
        EXPECT_FALSE(decodeImpulse(file, "Room"));
}
