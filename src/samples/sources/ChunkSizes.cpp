#include "samples/sources/ChunkSizes.h"

#include <array>
#include <string_view>

namespace Kivo {
namespace {

using ChunkId = std::array<char, 4>;

constexpr int64_t containerHeaderSize = 12; ///< id, size, form type
constexpr int64_t chunkHeaderSize = 8;      ///< id, size

bool isOneOf(const ChunkId& id, std::initializer_list<std::string_view> names) {
    const std::string_view text(id.data(), id.size());
    return std::ranges::find(names, text) != names.end();
}

} // namespace

bool chunksFitStream(juce::InputStream& stream) {
    const int64_t total = stream.getTotalLength();
    ChunkId container{};
    stream.setPosition(0);
    if (stream.read(container.data(), int(container.size())) != int(container.size()))
        return stream.setPosition(0), true;

    const bool littleEndian = isOneOf(container, {"RIFF", "RF64"});
    if (!littleEndian && !isOneOf(container, {"FORM"}))
        return stream.setPosition(0), true;

    bool fits = true;
    for (int64_t position = containerHeaderSize; fits && position + chunkHeaderSize <= total;) {
        ChunkId id{};
        stream.setPosition(position);
        stream.read(id.data(), int(id.size()));
        const auto size =
            int64_t(uint32_t(littleEndian ? stream.readInt() : stream.readIntBigEndian()));
        const int64_t end = position + chunkHeaderSize + size;
        fits = end <= total || isOneOf(id, {"data", "SSND"});
        position = end + (size & 1); // chunks start on even offsets
    }
    stream.setPosition(0);
    return fits;
}

} // namespace Kivo
