/// "KLP1", the lossless coder of current sample banks. A channel is cut into eight equal lanes that
/// are predicted and packed in lockstep, so that the decoder rebuilds eight samples at a time. Any
/// thread but the audio thread.
#pragma once

#include "base/codec/Bytes.h"

namespace Kivo {

Bytes encodeKlpBlock(std::span<const int16_t> samples);

/// Fills `samples` and reads nothing beyond the block. False, with nothing written, when the block
/// is damaged or holds another number of samples.
[[nodiscard]] bool decodeKlpBlock(ByteSpan block, std::span<int16_t> samples);

} // namespace Kivo
