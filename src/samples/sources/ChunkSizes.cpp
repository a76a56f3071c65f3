/*
 * Walks the chunk headers of a RIFF, RF64 or FORM stream, either to judge the announced sizes or
 * to find ids to hide. Both public functions hand a visitor to `forEachChunk`, which seeks to each
 * header itself and rewinds the stream afterwards, so a visitor may move the stream as it likes.
 * Hiding changes the bytes only as they are read through a wrapper; the file keeps its own.
 */
#include "samples/sources/ChunkSizes.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace Kivo {
namespace {

using ChunkId = std::array<char, 4>;

constexpr int64_t containerHeaderSize = 12; ///< id, size, form type
constexpr int64_t chunkHeaderSize = 8;      ///< id, size

bool isOneOf(const ChunkId& id, std::initializer_list<std::string_view> names) {
    const std::string_view text(id.data(), id.size());
    return std::ranges::find(names, text) != names.end();
}

enum class Container { none, riff, aiff };

struct Chunk {
    Container container;
    ChunkId id;
    int64_t dataStart;
    // As the header announces it, without the padding byte; it may reach past the end of the file.
    int64_t size;
};

/// Calls `visit(chunk)` for each chunk header that lies in the file, until it returns false.
/// Returns false when a visit did.
template <typename Visit>
bool forEachChunk(juce::InputStream& stream, Visit visit) {
    const int64_t total = stream.getTotalLength();
    ChunkId container{};
    stream.setPosition(0);
    // A stream too short for an id counts as no container, so nothing is visited and the walk
    // passes.
    const bool readHeader =
        stream.read(container.data(), int(container.size())) == int(container.size());
    const bool littleEndian = readHeader && isOneOf(container, {"RIFF", "RF64"});
    const Container found = littleEndian                                 ? Container::riff
                            : readHeader && isOneOf(container, {"FORM"}) ? Container::aiff
                                                                         : Container::none;

    bool passes = true;
    for (int64_t position = containerHeaderSize;
         found != Container::none && passes && position + chunkHeaderSize <= total;) {
        Chunk chunk{.container = found};
        stream.setPosition(position);
        stream.read(chunk.id.data(), int(chunk.id.size()));
        // Widened by way of unsigned, so a size of 2^31 or more stays positive. The position
        // therefore grows by at least 8 bytes a round, and the loop ends.
        chunk.size = int64_t(uint32_t(littleEndian ? stream.readInt() : stream.readIntBigEndian()));
        chunk.dataStart = position + chunkHeaderSize;
        passes = visit(chunk);
        // A chunk at 12 with 5 bytes of data has them at 20 to 24, a padding byte at 25 and its
        // successor at 26.
        position = chunk.dataStart + chunk.size + (chunk.size & 1); // chunks start on even offsets
    }
    stream.setPosition(0);
    return passes;
}

/// Reads "JUNK" where the ids of some chunks are.
class ChunksRenamed final : public juce::InputStream {
public:
    ChunksRenamed(std::unique_ptr<juce::InputStream> file, std::vector<int64_t> idPositions)
        : file(std::move(file)), idPositions(std::move(idPositions)) {}

    juce::int64 getTotalLength() override { return file->getTotalLength(); }
    bool isExhausted() override { return file->isExhausted(); }
    juce::int64 getPosition() override { return file->getPosition(); }
    bool setPosition(juce::int64 position) override { return file->setPosition(position); }

    int read(void* destination, int maxBytes) override {
        static constexpr ChunkId hiddenId{'J', 'U', 'N', 'K'};
        // Taken before the read, which moves the position.
        const int64_t start = file->getPosition();
        const int count = file->read(destination, maxBytes);
        const std::span bytes(static_cast<char*>(destination), size_t(std::max(count, 0)));
        // A read may begin or end inside an id, so each of its letters is placed by itself. With
        // an id at 36 and a read of 4 bytes from 38, the first two letters fall before the buffer,
        // and "NK" goes into its first two bytes.
        for (const int64_t id : idPositions)
            for (size_t i = 0; i < hiddenId.size(); ++i)
                if (const int64_t at = id + int64_t(i) - start;
                    at >= 0 && at < int64_t(bytes.size()))
                    bytes[size_t(at)] = hiddenId[i];
        return count;
    }

private:
    std::unique_ptr<juce::InputStream> file;
    std::vector<int64_t> idPositions;
};

} // namespace

bool chunksFitStream(juce::InputStream& stream) {
    const int64_t total = stream.getTotalLength();
    return forEachChunk(stream, [&](const Chunk& chunk) {
        // An audio chunk that runs past the end also ends the walk, since the next position lies
        // beyond the file.
        if (chunk.dataStart + chunk.size > total)
            return isOneOf(chunk.id, {"data", "SSND"});
        // The library reads as many markers or comments as the count says, wherever they end.
        constexpr int64_t countSize = 2;
        constexpr int64_t shortestEntry = 8; ///< a marker or a comment with an empty text
        if (chunk.container != Container::aiff || !isOneOf(chunk.id, {"MARK", "COMT"}))
            return true;
        if (chunk.size < countSize)
            return false;
        stream.setPosition(chunk.dataStart);
        const auto count = int64_t(uint16_t(stream.readShortBigEndian()));
        // Three markers need at least 2 + 3 * 8 = 26 bytes, so a chunk of 25 that announces three
        // is refused.
        return countSize + count * shortestEntry <= chunk.size;
    });
}

std::unique_ptr<juce::InputStream> withoutXmlChunks(std::unique_ptr<juce::InputStream> file) {
    if (!file)
        return file;
    std::vector<int64_t> hiddenIds;
    forEachChunk(*file, [&](const Chunk& chunk) {
        // RF64 files count as RIFF here too. The visitor gets the start of the data, and the id
        // lies one chunk header before it.
        if (chunk.container == Container::riff && isOneOf(chunk.id, {"axml", "iXML"}))
            hiddenIds.push_back(chunk.dataStart - chunkHeaderSize);
        return true;
    });
    if (hiddenIds.empty())
        return file;
    return std::make_unique<ChunksRenamed>(std::move(file), std::move(hiddenIds));
}

} // namespace Kivo
