/// A reader of the state that the host saves, written from the format notes alone (the wrapping,
/// the compression and the chunk sequence), so that tests of what the editor stores can be made
/// without the product's reader or its image in memory, which could hide a fault.
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kivo::test {

using Chunk = std::vector<uint8_t>;
using Chunks = std::map<std::string, Chunk>;

/// The chunks of a saved bank or preset, by id; none when the state does not decode.
Chunks decodeSavedState(const juce::MemoryBlock& state);

/// A field of a record as it stands in a chunk: little-endian, of one or two bytes.
struct Field {
    const char* chunk;
    size_t offset;
    size_t size = 1;
    bool isSigned = true;
};

/// The field's value, or INT32_MIN when the chunk lacks it.
int readField(const Chunks& chunks, const Field& field);

} // namespace Kivo::test
