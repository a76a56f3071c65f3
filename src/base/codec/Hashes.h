/// Checksums and hashes. Pure functions that never allocate; for any thread.
#pragma once

#include "base/codec/Bytes.h"

#include <array>
#include <string_view>

namespace Kivo {

/// XXH64, for look-ups and for noticing that something changed.
uint64_t xxHash64(ByteSpan data, uint64_t seed = 0);

inline uint64_t xxHash64(std::string_view text) {
    return xxHash64(asBytes(text));
}

/// The CRC-32 of zlib and PNG over the name with A to Z lower-cased: the key under which
/// modulation sources and destinations are looked up.
uint32_t crc32IgnoringCase(std::string_view name);

/// The MD5 digest (RFC 1321), which the account server takes as the checksum of a file.
std::array<uint8_t, 16> md5(ByteSpan data);

/// CRC-32C (Castagnoli), which guards sample files. To checksum a file piece by piece, pass the
/// result for everything before `data` as `previous`.
uint32_t crc32c(ByteSpan data, uint32_t previous = 0);

/// The same by table: what crc32c() falls back on where the processor lacks the instruction.
uint32_t crc32cPortable(ByteSpan data, uint32_t previous = 0);

} // namespace Kivo
