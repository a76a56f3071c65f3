/*
 * Unwraps a saved state in steps that build on each other: decipher a 32-byte block with the fixed
 * key, decipher the rest with a key found in that block, inflate, then split the result into
 * chunks by id. Fields are afterwards read from those chunks by offset.
 */
#include "support/SavedState.h"

#include <juce_core/juce_core.h>

#include <climits>
#include <cstring>

namespace Kivo::test {
namespace {

uint32_t wordAt(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

void putWord(uint8_t* bytes, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(word >> (8 * i));
}

/// Corrected block TEA, deciphering a whole block of little-endian words in place.
void decipher(uint8_t* bytes, size_t size, const uint8_t* keyBytes) {
    const size_t n = size / 4;
    if (n < 2)
        return;
    uint32_t key[4];
    for (int i = 0; i < 4; ++i)
        key[i] = wordAt(keyBytes + 4 * i);
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = wordAt(bytes + 4 * i);
    const uint32_t step = 0x9E3779B9;
    // Fewer words take more rounds: 8 words take 6 + 52 / 8 = 12. The sum starts at 12 steps and
    // loses one a round until it is 0.
    uint32_t sum = uint32_t(6 + 52 / n) * step;
    uint32_t y = v[0];
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = n; p-- > 0;) {
            // The block is a ring: the first word's neighbour is the last one, which this round
            // has already changed.
            const uint32_t z = v[p > 0 ? p - 1 : n - 1];
            const uint32_t mx = (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                                ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            y = v[p] -= mx;
        }
        sum -= step;
    }
    for (size_t i = 0; i < n; ++i)
        putWord(bytes + 4 * i, v[i]);
}

} // namespace

Chunks decodeSavedState(const juce::MemoryBlock& state) {
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(state.getData()),
                               static_cast<const uint8_t*>(state.getData()) + state.getSize());
    Chunks chunks;
    // 16 bytes, a block of 32 and at least two words, the fewest that decipher works on.
    if (bytes.size() < 56)
        return chunks;
    static constexpr char formatKey[] = "Lumar format 5.0";
    decipher(bytes.data() + 16, 32, reinterpret_cast<const uint8_t*>(formatKey));
    decipher(bytes.data() + 48, (bytes.size() - 48) / 4 * 4, bytes.data() + 16);
    const uint32_t plainSize = wordAt(bytes.data() + 48);

    juce::MemoryInputStream packed(bytes.data() + 52, bytes.size() - 52, false);
    juce::GZIPDecompressorInputStream inflate(&packed, false,
                                              juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock plain;
    inflate.readIntoMemoryBlock(plain);
    if (plain.getSize() != plainSize)
        return chunks;
    const auto* data = static_cast<const uint8_t*>(plain.getData());
    for (size_t at = 0; at + 16 <= plain.getSize();) {
        // An id that fills all 12 bytes has no zero after it, hence the bound.
        const std::string id(reinterpret_cast<const char*>(data + at),
                             strnlen(reinterpret_cast<const char*>(data + at), 12));
        if (id.empty())
            break;
        const uint32_t size = wordAt(data + at + 12);
        at += 16;
        if (at + size > plain.getSize())
            break;
        // Of two chunks with the same id the first stays.
        chunks.try_emplace(id, data + at, data + at + size);
        // Data is padded to a multiple of 16: 20 bytes take up 32.
        at += (size + 15) / 16 * 16;
    }
    return chunks;
}

int readField(const Chunks& chunks, const Field& field) {
    const auto found = chunks.find(field.chunk);
    if (found == chunks.end() || found->second.size() < field.offset + field.size)
        return INT32_MIN;
    const auto* at = found->second.data() + field.offset;
    if (field.size == 2) {
        // The bytes 0xFE 0xFF give 65534, or -2 when signed.
        const auto word = uint16_t(at[0] | at[1] << 8);
        return field.isSigned ? int(int16_t(word)) : int(word);
    }
    return field.isSigned ? int(int8_t(at[0])) : int(at[0]);
}

} // namespace Kivo::test
