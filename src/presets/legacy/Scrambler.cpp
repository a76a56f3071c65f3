/*
 * Masks buffers in place by XOR with keys from a generator that is seeded by a text, so the same
 * call scrambles and restores. The chunk variant walks from header to header and relies on the
 * sizes staying plain; the word variant knows no structure. In a whole state the name is unmasked
 * first, with a fixed mask, because it is the seed for the chunks behind it.
 */
#include "presets/legacy/Scrambler.h"

#include "base/codec/ByteReader.h"
#include "base/text/Text.h"
#include "presets/formats/FormatConstants.h"
#include "presets/formats/StateFormats.h"

#include <array>

namespace Kivo::legacy {
namespace {

using namespace scrambler;

/// A chunk's header is one block, and its data is padded to whole blocks.
using Block = std::array<uint32_t, 4>;
constexpr size_t blockSize = sizeof(Block);

/// Applies the masks to the first block of `bytes`, and moves on to the next.
void maskBlock(MutableByteSpan& bytes, const Block& masks) {
    // Needs at least 16 bytes in `bytes`, which the callers make sure of.
    std::ranges::transform(bytes.first(blockSize), bytesOf(masks), bytes.begin(), std::bit_xor{});
    bytes = bytes.subspan(blockSize);
}

/// A linear congruential generator.
class KeyStream {
public:
    explicit KeyStream(std::string_view seed, uint32_t start = keyStart) {
        const auto sum = sumOfSpreadCharacters(seed);
        if (!seed.empty()) {
            // Both are made odd: an odd multiplier keeps different keys different modulo 2^32. An
            // empty seed leaves the defaults in place.
            increment = ((incrementStart + sum) & incrementBits) | 1;
            multiplier = ((multiplierStart + sum) & multiplierBits) | 1;
        }
        key = start + sum;
        advance();
    }

    uint32_t current() const { return key; }
    uint32_t advance() { return key = key * multiplier + increment; }

private:
    uint32_t increment = defaultIncrement;
    uint32_t multiplier = defaultMultiplier;
    uint32_t key;
};

} // namespace

uint32_t sumOfSpreadCharacters(std::string_view text) {
    uint32_t sum = 0;
    for (const char character : text) {
        const uint32_t code = static_cast<uint8_t>(toUpperAscii(character));
        // `a` and `A` both have the code 0x41 and add 0x8220A0C1. The cast through `uint8_t` keeps
        // bytes from 0x80 up from being sign-extended.
        sum += code | code << 7 | code << 15 | code << 25;
    }
    return sum;
}

void toggleScrambling(MutableByteSpan chunks, std::string_view seed) {
    KeyStream keys(seed);
    while (chunks.size() >= blockSize) {
        // The size stays plain and so does the end marker, which makes the walk the same both ways.
        const auto header = ByteReader(chunks).read<Block>();
        if (header.front() == 0)
            return;

        // The key is not advanced first, so a header reuses the key of the last data block before
        // it. Stored data depends on this order.
        auto key = keys.current();
        maskBlock(chunks, {key, key ^ oddWordPattern, key ^ headerPattern, 0});

        // Rounds up to whole blocks: size 20 masks 32 bytes. Too large a size ends with the
        // buffer, and fewer than 16 bytes at its end stay plain.
        for (size_t done = 0; done < header.back() && chunks.size() >= blockSize;
             done += blockSize) {
            key = keys.advance();
            maskBlock(chunks, {key, key ^ oddWordPattern, ~key, key ^ oddWordPattern});
        }
    }
}

void toggleWordScrambling(MutableByteSpan stream, std::string_view seed) {
    KeyStream keys(seed, wordKeyStart);
    for (auto key = keys.current(); stream.size() >= sizeof key; key = keys.advance()) {
        std::ranges::transform(stream.first(sizeof key), bytesOf(key), stream.begin(),
                               std::bit_xor{});
        stream = stream.subspan(sizeof key);
    }
}

void descrambleLegacyChunk(MutableByteSpan state) {
    if (state.size() < scrambledHeaderSize)
        return;

    const auto nameField = state.first(scrambledHeaderSize).subspan(stateTagSize);
    // `rest` shrinks by a block each time, while `nameField` keeps all 32 bytes for reading the
    // name below.
    for (auto rest = nameField; !rest.empty();)
        maskBlock(rest, {nameMask, nameMask, nameMask, nameMask});

    const auto name = ByteReader(nameField).readText(nameField.size());
    toggleScrambling(state.subspan(scrambledHeaderSize), name);
}

} // namespace Kivo::legacy
