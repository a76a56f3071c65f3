/*
 * Pins the byte layout of a block, proves that decoding restores the frames, and checks that
 * damaged blocks are refused. A block has a 32-byte header, one byte per group of 64 frames, the
 * packed residuals, and then the leftover frames. withResiduals builds frames whose second group
 * has chosen residuals, so a test can steer the width the encoder picks.
 */
#include "samples/bank/KlpBlock.h"
#include "support/SampleLibrary.h"

#include <gtest/gtest.h>

#include <random>

using namespace Kivo;
using test::Frames;

namespace {

constexpr size_t headerSize = 32;

/// Two groups, of which the second holds these residuals in turn.
Frames withResiduals(const std::vector<int>& residuals) {
    Frames frames;
    // Each of the eight lanes is a run of 16 frames, and a group takes eight rows from every lane.
    // The residual changes the slope, and the slope changes the value, so rows 0-7 stay at zero.
    // The list must not be empty, because its size is a divisor.
    for (size_t lane = 0, next = 0; lane < 8; ++lane)
        for (int row = 0, value = 0, slope = 0; row < 16; ++row) {
            slope += row < 8 ? 0 : residuals[next++ % residuals.size()];
            frames.push_back(int16_t(value += slope));
        }
    return frames;
}

} // namespace

TEST(KlpBlock, WritesTheStoredLayout) {
    // Leftover frames take two bytes each, in a tail of at least 15 bytes. So 63 frames need 126
    // bytes, while the 7 left over from 71 need only 14 and fit in the 15.
    for (const auto& [length, size] :
         {std::pair{0u, 47u}, {63, 32 + 126}, {64, 32 + 1 + 8 + 15}, {71, 32 + 1 + 8 + 15}})
        EXPECT_EQ(encodeKlpBlock(Frames(length, 1234)).size(), size) << length;

    // The low half of the byte is the width less one: 0x23 means 4 bits and 0x0F means 16.
    const std::pair<std::vector<int>, int> packings[] = {
        {{0}, 0x00},   {{-3, 4}, 0x23}, {{-32768, 32767}, 0x0F},
        {{100}, 0xD7}, {{-2}, 0x30},    {{5}, 0xE3}};
    for (const auto& [residuals, stored] : packings)
        EXPECT_EQ(encodeKlpBlock(withResiduals(residuals))[headerSize + 1], stored) << residuals[0];

    // Lane j of a ramp starts at 8j. Its only residual is a 1 in row 1.
    Bytes ramp{'K', 'L', 'P', '1', 65, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0};
    for (uint8_t lane = 0; lane < 8; ++lane)
        ramp.insert(ramp.end(), {uint8_t(8 * lane), 0});
    // The group byte 0x00 means one bit per residual, so each row is one byte and 0xFF is the 1 of
    // all eight lanes in row 1. The 64 is the leftover frame.
    ramp.insert(ramp.end(), {0x00, 0, 0xFF, 0, 0, 0, 0, 0, 0, 64});
    ramp.resize(ramp.size() + 14);
    EXPECT_EQ(encodeKlpBlock(test::countingFrames(65)), ramp);
}

TEST(KlpBlock, IsLosslessAtEveryWidthAndLength) {
    std::mt19937 random(7);
    std::set<int> widths;
    for (int bits = 0; bits <= 16; ++bits)
        for (const size_t length : {0u, 1u, 63u, 64u, 65u, 71u, 72u, 128u, 4099u}) {
            // The extra value keeps the list from being empty at length 0, where withResiduals
            // would divide by zero.
            std::vector<int> noise(length + 1);
            for (int& value : noise)
                value = int(random() % (1u << bits)) - (1 << bits) / 2;

            for (const auto& frames :
                 {Frames(noise.begin() + 1, noise.end()), withResiduals(noise)}) {
                const auto block = encodeKlpBlock(frames);
                Frames decoded(frames.size());
                ASSERT_TRUE(decodeKlpBlock(block, decoded));
                ASSERT_EQ(decoded, frames) << bits << " bits, " << length;
                for (size_t group = 0; group < frames.size() / 64; ++group)
                    widths.insert(block[headerSize + group] % 16 + 1);
            }
        }
    // Every width from 1 to 16 must have occurred, otherwise the round trips above prove less than
    // they seem to.
    EXPECT_EQ(widths.size(), 16u);
}

TEST(KlpBlock, RefusesABlockThatDisagreesWithItself) {
    const auto frames = test::toFrames(test::noise(0.005));
    const auto block = encodeKlpBlock(frames);
    Frames decoded(frames.size());

    // The tag, both ends of the three counts, and a group's width.
    for (const size_t at : {0u, 4u, 7u, 8u, 11u, 12u, 15u, 33u}) {
        auto damaged = block;
        damaged[at] ^= 1;
        EXPECT_FALSE(decodeKlpBlock(damaged, decoded)) << at;
    }
    for (size_t size = 0; size < block.size(); ++size)
        ASSERT_FALSE(decodeKlpBlock(Bytes(block.data(), block.data() + size), decoded)) << size;
    EXPECT_FALSE(decodeKlpBlock(block, std::span(decoded).subspan(1)));
    // After all these refusals the output still holds its zeros, so a refused block writes
    // nothing.
    EXPECT_EQ(decoded, Frames(frames.size()));
}
