/*
 * Computes the 64-bit xxHash and two bit-reflected CRCs, one for names and one for data.
 * xxHash64() reads stripes of 32 bytes while it can, then ever smaller pieces of the rest.
 * crc32c() uses the processor's instruction where there is one and a table elsewhere, and both
 * ways must give the same result. The tables are built at compile time, so no function here
 * changes shared state.
 */
#include "base/codec/Hashes.h"

#include "base/codec/ByteReader.h"
#include "base/text/Text.h"

#include <array>
#include <bit>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace Kivo {
namespace {

namespace xxh {

constexpr uint64_t prime1 = 0x9E3779B185EBCA87;
constexpr uint64_t prime2 = 0xC2B2AE3D27D4EB4F;
constexpr uint64_t prime3 = 0x165667B19E3779F9;
constexpr uint64_t prime4 = 0x85EBCA77C2B2AE63;
constexpr uint64_t prime5 = 0x27D4EB2F165667C5;

using Lanes = std::array<uint64_t, 4>;
constexpr size_t stripeSize = sizeof(Lanes);

constexpr uint64_t absorb(uint64_t lane, uint64_t word) {
    return std::rotl(lane + word * prime2, 31) * prime1;
}

// Takes the reader by reference, so the tail of fewer than 32 bytes stays in it for xxHash64().
// The lane sums may wrap, which unsigned arithmetic defines.
uint64_t hashStripes(ByteReader& input, uint64_t seed) {
    Lanes lanes{seed + prime1 + prime2, seed + prime2, seed, seed - prime1};
    while (input.remaining() >= stripeSize) {
        const auto stripe = input.read<Lanes>();
        for (size_t i = 0; i < lanes.size(); ++i)
            lanes[i] = absorb(lanes[i], stripe[i]);
    }

    auto hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                std::rotl(lanes[3], 18);
    for (const auto lane : lanes)
        hash = (hash ^ absorb(0, lane)) * prime1 + prime4;
    return hash;
}

constexpr uint64_t avalanche(uint64_t hash) {
    hash = (hash ^ (hash >> 33)) * prime2;
    hash = (hash ^ (hash >> 29)) * prime3;
    return hash ^ (hash >> 32);
}

} // namespace xxh

/// Advances the register of a bit-reflected CRC by one byte.
class CrcTable {
public:
    // Works out eight single-bit steps for each byte value, so that step() needs one look-up. The
    // byte 0x80 is shifted down to 1 in seven rounds and the eighth leaves the polynomial itself:
    // entry 0x80 of ethernetCrc is 0xEDB88320.
    constexpr explicit CrcTable(uint32_t reflectedPolynomial) {
        for (uint32_t byte = 0; byte < remainders.size(); ++byte) {
            auto remainder = byte;
            for (int bit = 0; bit < 8; ++bit)
                remainder = (remainder >> 1) ^ ((remainder & 1) ? reflectedPolynomial : 0);
            remainders[byte] = remainder;
        }
    }

    constexpr uint32_t step(uint32_t crc, uint8_t byte) const {
        return (crc >> 8) ^ remainders[(crc ^ byte) & 0xFF];
    }

private:
    std::array<uint32_t, 256> remainders{};
};

constexpr CrcTable ethernetCrc{0xEDB88320};
constexpr CrcTable castagnoliCrc{0x82F63B78};

#if defined(__x86_64__)
// Compiled for SSE4.2 whatever the build's target is, so call it only after the processor check in
// crc32c().
[[gnu::target("sse4.2")]] uint32_t crc32cByInstruction(ByteSpan data, uint32_t previous) {
    ByteReader input(data);
    uint64_t crc = ~previous;
    while (input.remaining() >= sizeof(uint64_t))
        crc = _mm_crc32_u64(crc, input.read<uint64_t>());
    // The last 0 to 7 bytes go through the table. The register is inverted here because
    // crc32cPortable() inverts its argument back.
    return crc32cPortable(input.rest(), ~static_cast<uint32_t>(crc));
}
#endif

} // namespace

uint64_t xxHash64(ByteSpan data, uint64_t seed) {
    using namespace xxh;
    ByteReader input(data);
    uint64_t hash = data.size() >= stripeSize ? hashStripes(input, seed) : seed + prime5;
    hash += data.size();

    // The steps must keep this order, large to small. An input of 45 bytes is one stripe of 32,
    // one word of 8, one of 4 and a single byte.
    while (input.remaining() >= sizeof(uint64_t))
        hash = std::rotl(hash ^ absorb(0, input.read<uint64_t>()), 27) * prime1 + prime4;
    if (input.remaining() >= sizeof(uint32_t))
        hash = std::rotl(hash ^ (input.read<uint32_t>() * prime1), 23) * prime2 + prime3;
    for (const auto byte : input.rest())
        hash = std::rotl(hash ^ (byte * prime5), 11) * prime1;
    return avalanche(hash);
}

uint32_t crc32IgnoringCase(std::string_view name) {
    uint32_t crc = ~0u;
    // Folding each letter first gives "Kick" and "KICK" the same checksum.
    for (const char c : name)
        crc = ethernetCrc.step(crc, static_cast<uint8_t>(toLowerAscii(c)));
    return ~crc;
}

// Undoing the final inversion of `previous` lets calls be chained: the result for one block,
// passed in with the next, gives the checksum of both joined. A `previous` of 0 starts afresh.
uint32_t crc32cPortable(ByteSpan data, uint32_t previous) {
    uint32_t crc = ~previous;
    for (const auto byte : data)
        crc = castagnoliCrc.step(crc, byte);
    return ~crc;
}

uint32_t crc32c(ByteSpan data, uint32_t previous) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("sse4.2"))
        return crc32cByInstruction(data, previous);
#endif
    return crc32cPortable(data, previous);
}

} // namespace Kivo
