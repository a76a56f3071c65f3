#include "samples/bank/BitPacker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace Kivo::BitPacker {
namespace {

constexpr uint8_t wideFlag = 1; ///< in a block's first byte: the samples have 24 bits
constexpr int maxResidualBits = 22;

template <class Sample>
constexpr bool isWide = sizeof(Sample) > sizeof(int16_t);

/// The low bits of a 24-bit sample are noise to the predictor, and travel as they are.
template <class Sample>
constexpr int rawBits = isWide<Sample> ? 4 : 0;

constexpr uint64_t lowBits(int count) {
    return (uint64_t(1) << count) - 1;
}

/// Carries the last step on in a straight line. It wraps around, as damaged data may make it.
struct Predictor {
    int32_t residualOf(int32_t value) const { return int32_t(uint32_t(value) - last - step); }
    int32_t advance(int32_t residual) { return int32_t(last += step += uint32_t(residual)); }

    uint32_t last = 0, step = 0;
};

/// Follows the recent bit lengths of the residuals. A length is coded as its distance from here.
struct ExpectedLength {
    int get() const { return (average >> 8) + 1; }
    void learn(int length) { average += 8 * length - ((average + 16) >> 5); }

    int average = 0; ///< 8.8 fixed point
};

// The distances 0 and -1 are coded as a zero and one more bit. Any other is a run of ones and a
// zero; runs of 1, 2, 3, 4, 5, 6, 7 stand for 1, -2, -3, 2, -4, -5, 3.

constexpr int runOf(int distance) {
    return distance > 0 ? 3 * distance - 2 : -distance - distance / 2 - 1;
}

constexpr auto distanceOfRun = [] {
    std::array<int8_t, 65> distances{};
    for (int run = 1; run < std::ssize(distances); ++run)
        distances[size_t(run)] = int8_t(run % 3 == 1 ? (run + 2) / 3 : (run + 1) / 3 - (run + 1));
    return distances;
}();

/// Least significant bit first.
class BitWriter {
public:
    explicit BitWriter(uint8_t flags) : bytes{flags} {}

    void write(uint64_t field, int length) {
        pending |= field << numPending;
        for (numPending += length; numPending >= 8; numPending -= 8, pending >>= 8)
            bytes.push_back(uint8_t(pending));
    }

    void writeOnes(int count) {
        for (; count > 0; count -= 8)
            write(lowBits(std::min(count, 8)), std::min(count, 8));
    }

    Bytes finish() {
        writeOnes((8 - numPending) % 8);
        return std::move(bytes);
    }

private:
    Bytes bytes;
    uint64_t pending = 0;
    int numPending = 0;
};

/// Beyond the end it reads zeros.
class BitReader {
public:
    static constexpr int peekLength = 56;

    explicit BitReader(ByteSpan bytes) : bytes(bytes) {}

    /// At least the next `peekLength` bits.
    uint64_t peek() const {
        const size_t first = position / 8;
        uint64_t word = 0;
        if (first + sizeof word <= bytes.size()) [[likely]]
            std::memcpy(&word, &bytes[first], sizeof word);
        else if (first < bytes.size())
            std::memcpy(&word, &bytes[first], bytes.size() - first);
        return word >> (position % 8);
    }

    void skip(int length) { position += size_t(length); }

    uint32_t read(int length) {
        const auto field = uint32_t(peek() & lowBits(length));
        skip(length);
        return field;
    }

    bool hasOverrun() const { return position > 8 * bytes.size(); }

private:
    ByteSpan bytes;
    size_t position = 0;
};

void writeDistance(BitWriter& writer, int distance) {
    if (distance == 0 || distance == -1) {
        writer.write(distance == 0 ? 0b00 : 0b10, 2);
    } else {
        writer.writeOnes(runOf(distance));
        writer.write(0, 1);
    }
}

/// A run longer than any encoder writes gives a distance that no length can have.
int readDistance(BitReader& reader) {
    const uint64_t bits = reader.peek();
    int run = std::countr_one(bits);
    if (run == 0) {
        reader.skip(2);
        return -int(bits >> 1 & 1);
    }

    if (run >= BitReader::peekLength) [[unlikely]] {
        auto ahead = reader;
        ahead.skip(BitReader::peekLength);
        run = BitReader::peekLength + std::countr_one(ahead.peek());
        if (run >= std::ssize(distanceOfRun))
            return maxResidualBits;
    }
    reader.skip(run + 1);
    return distanceOfRun[size_t(run)];
}

// A residual's leading one is implied by its length, so the top bit of its field holds the sign.

template <class Sample>
Bytes encodeSamples(std::span<const Sample> samples) {
    BitWriter writer(isWide<Sample> ? wideFlag : 0);
    Predictor predictor;
    ExpectedLength expected;

    for (const int32_t sample : samples) {
        const int32_t residual = predictor.residualOf(sample >> rawBits<Sample>);
        const auto magnitude = uint32_t(std::abs(residual));
        const auto length = int(std::bit_width(magnitude));

        writeDistance(writer, length - expected.get());
        writer.write(residual > 0 ? magnitude - std::bit_floor(magnitude) : magnitude, length);
        writer.write(uint32_t(sample) & lowBits(rawBits<Sample>), rawBits<Sample>);
        expected.learn(length);
        predictor.advance(residual);
    }
    return writer.finish();
}

template <class Sample>
bool decodeSamples(ByteSpan block, std::span<Sample> samples) {
    if (block.empty() || ((block.front() & wideFlag) != 0) != isWide<Sample>)
        return false;

    BitReader reader(block.subspan(1));
    Predictor predictor;
    ExpectedLength expected;

    for (auto& sample : samples) {
        const int length = expected.get() + readDistance(reader);
        if (length < 0 || length > maxResidualBits)
            return false;
        expected.learn(length);

        const auto field = int32_t(reader.read(length));
        const int32_t topBit = (1 << length) >> 1;
        const int32_t value = predictor.advance((field & topBit) != 0 ? -field : field + topBit);

        if constexpr (isWide<Sample>) {
            constexpr int spareBits = 8;
            const auto word = uint32_t(value) << rawBits<Sample> | reader.read(rawBits<Sample>);
            sample = int32_t(word << spareBits) >> spareBits;
        } else {
            sample = int16_t(value);
        }
    }
    return !reader.hasOverrun();
}

} // namespace

Bytes encode(std::span<const int16_t> samples) {
    return encodeSamples(samples);
}
Bytes encode(std::span<const int32_t> samples) {
    return encodeSamples(samples);
}
bool decode(ByteSpan block, std::span<int16_t> samples) {
    return decodeSamples(block, samples);
}
bool decode(ByteSpan block, std::span<int32_t> samples) {
    return decodeSamples(block, samples);
}

} // namespace Kivo::BitPacker
