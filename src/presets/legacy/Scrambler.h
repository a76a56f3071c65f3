/// The scramblers of formats 2.3 to 2.7, which effect, trance-gate and arpeggiator files still use.
/// It works in place and never leaves its buffer; for any thread.
#pragma once

#include "base/codec/Bytes.h"

#include <string_view>

namespace Kivo::legacy {

/// The tag and the name, behind which a scrambled state's chunks begin.
inline constexpr size_t scrambledHeaderSize = 48;

/// Restores the name and the chunks of a whole state.
void descrambleLegacyChunk(MutableByteSpan state);

/// Scrambles a plain chunk sequence, or restores a scrambled one. The letter case of `seed` does
/// not matter.
void toggleScrambling(MutableByteSpan chunks, std::string_view seed);

/// Masks each whole 32-bit word of a stream with the next key of a generator derived from `seed`;
/// the bytes after the last whole word stay plain. Doing it twice restores the stream.
void toggleWordScrambling(MutableByteSpan stream, std::string_view seed);

/// What a text adds to each start value of the generator.
uint32_t sumOfSpreadCharacters(std::string_view text);

} // namespace Kivo::legacy
