/*
 * Compares the hashes and the Xxtea cipher with fixed known results, since a slip in any of them
 * would make values computed earlier no longer match. Inputs are mostly counting bytes, with
 * lengths chosen to lie on either side of the points where an algorithm changes its path. The
 * cipher is also run back and forth, to show that decrypting undoes encrypting at odd lengths and
 * addresses.
 */
#include "base/codec/Hashes.h"
#include "base/codec/Xxtea.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Kivo {
namespace {

// The values wrap from 255 to 0, so longer inputs repeat after 256 bytes.
Bytes countingBytes(size_t size) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

TEST(Hashes, XxHashMatchesTheReferenceOnEveryPath) {
    // xxHash64 takes 32 bytes at a time, then 8, 4 and 1. 31, 32 and 33 surround the first full
    // stripe, and 111 = 3 * 32 + 8 + 4 + 3 goes through each kind of step.
    constexpr struct {
        size_t size;
        uint64_t seed, hash;
    } cases[] = {
        {0, 0, 0xEF46DB3751D8E999},   {3, 0, 0xE5C7BB4533BC65DD},  {31, 0, 0xC346D2B59B4D8EE1},
        {32, 0, 0xCBF59C5116FF32B4},  {33, 0, 0x0C535D1ACAFB8EAD}, {111, 0, 0x666CC5E38345DE58},
        {111, 7, 0xEA93E657D8F27B25}, {5, 7, 0xA7272E99914ED24B},
    };
    for (const auto& [size, seed, hash] : cases)
        EXPECT_EQ(xxHash64(countingBytes(size), seed), hash) << size << " bytes, seed " << seed;
}

TEST(Hashes, Crc32cMatchesTheIscsiVectorsAndContinuesAnywhere) {
    // Both versions must agree, or a checksum would depend on the machine that computed it.
    for (const auto crc : {crc32c, crc32cPortable}) {
        EXPECT_EQ(crc({}, 0), 0u);
        EXPECT_EQ(crc(asBytes("123456789"), 0), 0xE3069283u);
        EXPECT_EQ(crc(Bytes(32, 0xFF), 0), 0x62A8AB43u);

        const auto bytes = countingBytes(32);
        const ByteSpan all(bytes);
        // The result for the first part is the start value for the rest. The ends of the loop
        // cover an empty first part and an empty rest.
        for (size_t split = 0; split <= all.size(); ++split)
            EXPECT_EQ(crc(all.subspan(split), crc(all.first(split), 0)), 0x46DD794Eu) << split;
    }
}

TEST(Hashes, NameHashIsTheCrc32OfTheLowerCasedName) {
    EXPECT_EQ(crc32IgnoringCase(""), 0u);
    EXPECT_EQ(crc32IgnoringCase("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32IgnoringCase("LfO1"), 0xAF555767u);
}

TEST(Xxtea, MatchesKnownCipherTexts) {
    // Two words are the smallest block that XXTEA is defined for.
    std::array<uint32_t, 2> pair{};
    xxteaEncrypt(mutableBytesOf(pair), {});
    EXPECT_EQ(pair, (std::array<uint32_t, 2>{0x053704AB, 0x575D8C80}));

    std::array<uint32_t, 53> block{};
    std::iota(block.begin(), block.end(), 0u);
    xxteaEncrypt(mutableBytesOf(block), makeXxteaKey(bytesOf(XxteaKey{1, 2, 3, 4})));
    // Each word is mixed with its neighbours over several rounds, so the first and last also vouch
    // for those between.
    EXPECT_EQ(block.front(), 0x482AFF21u);
    EXPECT_EQ(block.back(), 0x0203622Eu);
}

TEST(Xxtea, RestoresUnalignedBlocksAndLeavesShortOnesAlone) {
    const auto key = makeXxteaKey(asBytes("a short key"));
    // 4 and 7 bytes are less than two words; 11 and 4001 are not whole words.
    for (const size_t size : {0, 4, 7, 8, 11, 32, 212, 4001}) {
        const auto plain = countingBytes(size + 1);
        auto bytes = plain;
        // Starting one byte in makes the block unaligned for 32-bit words. Byte 0 lies outside it
        // and must keep its value.
        const auto block = MutableByteSpan(bytes).subspan(1);
        xxteaEncrypt(block, key);
        // A block under 8 bytes has to come out unchanged, a longer one has to differ.
        EXPECT_EQ(bytes == plain, size < 8) << size;
        xxteaDecrypt(block, key);
        EXPECT_EQ(bytes, plain) << size;
    }
}

TEST(Md5, GivesThePublishedDigests) {
    // The test suite of RFC 1321, and lengths on either side of the padding's block boundary.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
    };
    for (const auto& [text, digest] : cases) {
        const auto bytes = md5(asBytes(text));
        // Group size 0 gives the hex digits without spaces, as the digests are written.
        EXPECT_EQ(juce::String::toHexString(bytes.data(), int(bytes.size()), 0), digest)
            << text.size();
    }
}

} // namespace
} // namespace Kivo
