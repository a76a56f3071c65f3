/// XXTEA, the block cipher of state chunks and user sample sets. Works in place; for any thread.
#pragma once

#include "base/codec/Bytes.h"

#include <array>

namespace Kivo {

using XxteaKey = std::array<uint32_t, 4>;

/// The key made of the first 16 bytes as little-endian words; missing bytes count as zero.
XxteaKey makeXxteaKey(ByteSpan bytes);

/// The block is taken as little-endian 32-bit words and need not be aligned. Bytes behind the last
/// whole word stay as they are, and so does a block of fewer than two words.
void xxteaEncrypt(MutableByteSpan block, const XxteaKey& key);
void xxteaDecrypt(MutableByteSpan block, const XxteaKey& key);

} // namespace Kivo
