/// The lossless coder of impulse files and of the older sample banks: each sample is predicted from
/// the two before it, and the error is stored with an adaptive length code. Any thread but the
/// audio thread.
#pragma once

#include "base/codec/Bytes.h"

#include <cstdint>
#include <span>

namespace Kivo::BitPacker {

/// One channel of 16-bit samples as a block: a flags byte, then the bit stream.
Bytes encode(std::span<const int16_t> samples);
/// The same for 24-bit samples, each sign-extended to a word.
Bytes encode(std::span<const int32_t> samples);

/// Fills `samples` from a block and reads nothing beyond it. False when the block is too short, is
/// damaged or holds samples of the other width.
bool decode(ByteSpan block, std::span<int16_t> samples);
bool decode(ByteSpan block, std::span<int32_t> samples);

} // namespace Kivo::BitPacker
