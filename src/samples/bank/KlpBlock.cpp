#include "samples/bank/KlpBlock.h"

#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

// A block is a header, one `Packing` per group, the groups' packed rows, and the samples that fill
// no group as they are. A row holds one residual of each lane: the second difference along that
// lane, in 16 bits that wrap. Eight rows make a group, and share one bit width.

namespace Kivo {
namespace {

constexpr size_t numLanes = 8;
constexpr size_t rowsPerGroup = 8;
constexpr size_t groupSize = numLanes * rowsPerGroup;
constexpr int maxWidth = 16;

/// This many bytes follow the last row, so that any row can be fetched as 16 bytes.
constexpr size_t minBytesAfterRows = 15;

using Row = uint16_t __attribute__((vector_size(16)));
using RowAsPairs = uint32_t __attribute__((vector_size(16)));
using RowAsHalves = uint64_t __attribute__((vector_size(16)));
using Group = std::array<Row, rowsPerGroup>;

struct Header {
    std::array<char, 4> tag{'K', 'L', 'P', '1'};
    uint32_t numSamples = 0, numGroups = 0, packedSize = 0;
    std::array<uint16_t, numLanes> firstSamples{};
};
static_assert(sizeof(Header) == 32);

/// How a group's residuals are stored: raised by an offset so that none is negative, then cut to a
/// width. A row takes as many bytes as a value takes bits.
class Packing {
public:
    explicit Packing(uint8_t stored) : stored(stored) {}

    /// The narrowest that holds this range of residuals.
    static Packing forRange(int lowest, int highest) {
        constexpr int minShift = -4, maxShift = 3;
        for (auto bits = int(std::bit_width(uint32_t(highest - lowest))); bits < maxWidth; ++bits) {
            const int scale = scaleOf(bits);
            const int shift = lowest < 0 ? -lowest / scale + 1 : -(lowest / scale);
            if (shift >= minShift && shift <= maxShift && highest + shift * scale < 1 << bits)
                return {std::max(bits, 1), shift};
        }
        return {maxWidth, 0};
    }

    int width() const { return (stored & 0x0F) + 1; }
    uint16_t offset() const { return uint16_t((int8_t(stored) >> 4) * scaleOf(width())); }

private:
    Packing(int width, int shift) : stored(uint8_t(shift * 16 | (width - 1))) {}

    /// The offset moves in eighths of the width's range.
    static int scaleOf(int width) { return std::max(1, (1 << width) >> 3); }

    uint8_t stored;
};
static_assert(sizeof(Packing) == 1);

void packRow(Row values, int width, ByteWriter& packed) {
    uint32_t pending = 0;
    int numPending = 0;
    for (size_t lane = 0; lane < numLanes; ++lane) {
        pending |= uint32_t(values[lane]) << numPending;
        for (numPending += width; numPending >= 8; numPending -= 8, pending >>= 8)
            packed.write(uint8_t(pending));
    }
}

/// The width only sets shift counts and masks, so all widths take the same path without a branch:
/// four values in each half of a vector are spread to two in each quarter, then to one per lane.
Row unpackKlpRow(const uint8_t* row, int width) {
    uint64_t lower = 0, upper = 0;
    std::memcpy(&lower, row, sizeof lower);
    std::memcpy(&upper, row + width / 2, sizeof upper);
    const RowAsHalves halves{lower, upper >> (width % 2 * 4)};

    const uint64_t pairMask = (uint64_t(1) << 2 * width) - 1;
    const auto pairs = std::bit_cast<RowAsPairs>((halves & pairMask) | (halves >> 2 * width) << 32);

    const uint32_t valueMask = (1u << width) - 1;
    return std::bit_cast<Row>((pairs & valueMask) | (pairs >> width & valueMask) << 16);
}

/// Turns rows into lanes by three perfect shuffles.
Group transposed(Group group) {
#pragma clang loop unroll(full)
    for (int round = 0; round < 3; ++round) {
        const Group before = group;
        for (size_t i = 0; i < rowsPerGroup / 2; ++i) {
            const Row a = before[i], b = before[i + rowsPerGroup / 2];
            group[2 * i] = __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
            group[2 * i + 1] = __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
        }
    }
    return group;
}

void decodeGroups(const Header& header, ByteSpan packings, const uint8_t* rows, int16_t* samples) {
    const size_t laneLength = packings.size() * rowsPerGroup;
    auto value = std::bit_cast<Row>(header.firstSamples);
    Row slope{};

    for (const uint8_t stored : packings) {
        const Packing packing(stored);
        Group group;
#pragma clang loop unroll(full)
        for (Row& row : group) {
            slope += unpackKlpRow(rows, packing.width()) - packing.offset();
            row = value += slope;
            rows += packing.width();
        }

        const Group lanes = transposed(group);
        for (size_t lane = 0; lane < numLanes; ++lane)
            std::memcpy(samples + lane * laneLength, &lanes[lane], sizeof(Row));
        samples += rowsPerGroup;
    }
}

} // namespace

Bytes encodeKlpBlock(std::span<const int16_t> samples) {
    const size_t numGroups = samples.size() / groupSize;
    const size_t laneLength = numGroups * rowsPerGroup;
    const auto rowAt = [&](size_t position) {
        Row row{};
        for (size_t lane = 0; lane < numLanes; ++lane)
            row[lane] = uint16_t(samples[lane * laneLength + position]);
        return row;
    };

    const Row first = numGroups > 0 ? rowAt(0) : Row{};
    Row value = first, slope{};
    ByteWriter packings, packed;

    for (size_t position = 0; position < laneLength;) {
        Group residuals;
        for (Row& residual : residuals) {
            residual = rowAt(position++) - value - slope;
            value += slope += residual;
        }

        const auto [lowest, highest] =
            std::ranges::minmax(std::bit_cast<std::array<int16_t, groupSize>>(residuals));
        const auto packing = Packing::forRange(lowest, highest);
        packings.write(packing);
        for (const Row residual : residuals)
            packRow(residual + packing.offset(), packing.width(), packed);
    }

    const auto tail = samples.subspan(numGroups * groupSize);
    ByteWriter block;
    block.write(Header{.numSamples = uint32_t(samples.size()),
                       .numGroups = uint32_t(numGroups),
                       .packedSize = uint32_t(packed.size()),
                       .firstSamples = std::bit_cast<decltype(Header::firstSamples)>(first)});
    block.writeBytes(packings.bytes());
    block.writeBytes(packed.bytes());
    block.writeBytes(asBytes(tail.data(), tail.size_bytes()));
    block.writeZeros(minBytesAfterRows - std::min(minBytesAfterRows, tail.size_bytes()));
    return block.take();
}

bool decodeKlpBlock(ByteSpan block, std::span<int16_t> samples) {
    const size_t numGroups = samples.size() / groupSize;
    const auto tail = samples.subspan(numGroups * groupSize);

    ByteReader reader(block);
    const auto header = reader.read<Header>();
    const auto packings = reader.readBytes(numGroups);
    const auto rows = reader.readBytes(header.packedSize);
    const auto afterRows = reader.readBytes(std::max(tail.size_bytes(), minBytesAfterRows));

    size_t sumOfWidths = 0;
    for (const uint8_t stored : packings)
        sumOfWidths += size_t(Packing(stored).width());

    if (!reader.ok() || header.tag != Header().tag || header.numSamples != samples.size() ||
        header.numGroups != numGroups || rows.size() != sumOfWidths * rowsPerGroup)
        return false;

    decodeGroups(header, packings, rows.data(), samples.data());
    std::copy_n(afterRows.begin(), tail.size_bytes(), reinterpret_cast<uint8_t*>(tail.data()));
    return true;
}

} // namespace Kivo
