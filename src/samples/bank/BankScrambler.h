/// Masks the count word and the records of a sample bank or impulse file with keys made from its
/// name, so that a renamed file no longer reads. Any thread.
#pragma once

#include "base/codec/Bytes.h"

#include <cstdint>
#include <string_view>

namespace Kivo {

/// Each operation is its own inverse.
class BankScrambler {
public:
    /// Only what follows the first "/" counts, in any letter case.
    explicit BankScrambler(std::string_view sampleName);

    uint32_t scrambleCount(uint32_t count) const { return count ^ countKey; }

    /// All the records of one block, which are whole 32-bit words.
    void scrambleRecords(MutableByteSpan records) const;

private:
    uint32_t countKey, seed, multiplier, addend;
};

} // namespace Kivo
