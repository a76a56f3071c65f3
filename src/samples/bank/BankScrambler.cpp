/*
 * Derives its keys from a sample's name and masks a bank's records with a stream of words computed
 * from them. The mask is applied by XOR, so the same call both scrambles and restores.
 */
#include "samples/bank/BankScrambler.h"

#include <array>
#include <cstring>

namespace Kivo {
namespace {

// Every bank ever written depends on the constants in this file: they must never change.

using Shifts = std::array<int, 3>;
constexpr Shifts keyShifts{8, 16, 24};
constexpr Shifts streamShifts{7, 14, 21};

uint32_t hashOf(std::string_view name, uint32_t seed, const Shifts& shifts) {
    for (const char character : name) {
        // Lower-case ASCII letters count as capitals, so `kick` and `KICK` give the same keys. The
        // signed byte makes characters above 127 count alike on platforms with signed and unsigned
        // char.
        const auto code = uint32_t(
            int8_t(character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character));
        seed += code | code << shifts[0] | code << shifts[1] | code << shifts[2];
    }
    return seed;
}

constexpr uint32_t oddOfWidth(int bits, uint32_t hash) {
    return (hash & ((1u << bits) - 1)) | 1;
}

// `A/B` gives `B`, while `A/` stays whole.
std::string_view withoutProduct(std::string_view name) {
    const auto slash = name.find('/');
    return slash != name.npos && slash + 1 < name.size() ? name.substr(slash + 1) : name;
}

} // namespace

BankScrambler::BankScrambler(std::string_view sampleName) {
    const auto name = withoutProduct(sampleName);
    countKey = hashOf(name, 0x5C3A91E7, keyShifts);
    seed = hashOf(name, 0x1B7D42C9, keyShifts);
    multiplier = oddOfWidth(18, hashOf(name, 0x6E2F8D35, streamShifts));
    addend = oddOfWidth(22, hashOf(name, 0x39C4B76B, streamShifts));
}

// Each call starts the stream at the seed again. Up to three bytes behind the last whole word
// would stay unchanged, but records of 28 or 104 bytes leave none.
void BankScrambler::scrambleRecords(MutableByteSpan records) const {
    uint32_t state = seed;
    for (size_t at = 0; at + sizeof state <= records.size(); at += sizeof state) {
        state = state * multiplier + addend;
        uint32_t word = 0;
        std::memcpy(&word, &records[at], sizeof word);
        word ^= state;
        std::memcpy(&records[at], &word, sizeof word);
    }
}

} // namespace Kivo
