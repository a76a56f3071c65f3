/*
 * Stores records one after another, each as a 12-byte name, a 4-byte size and padded data, and
 * finds them again by name. Whatever takes a stored sequence walks it through forEachChunk(),
 * which checks the bounds and stops where a name would begin with a zero byte. toBytes() appends
 * such zeros; write() does not.
 */
#include "base/codec/ChunkList.h"

#include "base/codec/ByteReader.h"

#include <algorithm>
#include <unordered_map>

namespace Kivo {
namespace {

constexpr size_t alignment = 16;
// 12 + 4 = 16 bytes, so padding the data alone keeps each header on a multiple of 16. A 20-byte
// record takes 16 + 32 = 48 bytes, and the reader rounds its position 36 up to the same 48.
constexpr size_t headerSize = MoraChunkList::maxNameLength + sizeof(uint32_t);

struct StoredChunk {
    size_t position; ///< of its header in the sequence
    std::string_view name;
    ByteSpan data;
};

/// Visits the chunks up to the end marker or the end of the data. Returns false when it had to stop
/// at a chunk that is cut short.
template <typename Visitor>
bool forEachChunk(ByteSpan stored, Visitor&& visit) {
    ByteReader reader(stored);
    while (!reader.atEnd() && reader.rest().front() != 0) {
        const auto position = reader.position();
        const auto name = reader.readText(MoraChunkList::maxNameLength);
        const auto data = reader.readBytes(reader.read<uint32_t>());
        // One check covers name, size and data, since a failed read makes the later ones fail too.
        if (!reader.ok())
            return false;
        visit(StoredChunk{position, name, data});

        // The last chunk may lack its padding.
        reader.seek(std::min(roundUpTo(reader.position(), alignment), stored.size()));
    }
    return true;
}

bool isWellFormed(const StoredChunk& chunk) {
    return chunk.data.size() <= MoraChunkList::maxChunkSize &&
           std::ranges::all_of(chunk.name, [](char c) { return c >= ' ' && c <= '_'; });
}

} // namespace

void MoraChunkList::add(AcceptHook accept, IncludeHook include, MutableByteSpan record,
                        std::string_view name) {
    entries.push_back({std::move(accept), std::move(include),
                       std::string(name.substr(0, maxNameLength)), record});
}

void MoraChunkList::addConverter(std::function<void(ByteSpan)> convert, std::string_view name) {
    const auto accept = [convert = std::move(convert)](ByteSpan stored) {
        convert(stored);
        // Keeps read() from copying; the entry has no record to copy into.
        return false;
    };
    add(accept, [] { return false; }, {}, name);
}

size_t MoraChunkList::getSize() const {
    size_t size = 0;
    for (const auto& entry : entries)
        if (entry.isIncluded())
            size += headerSize + roundUpTo(entry.record.size(), alignment);
    return size;
}

void MoraChunkList::write(ByteWriter& destination) const {
    for (const auto& entry : entries) {
        if (!entry.isIncluded())
            continue;
        const auto size = entry.record.size();
        destination.writeText(entry.name, maxNameLength);
        destination.write(static_cast<uint32_t>(size));
        destination.writeBytes(entry.record);
        destination.writeZeros(roundUpTo(size, alignment) - size);
    }
}

Bytes MoraChunkList::toBytes() const {
    // The include hooks are asked here and again in write(). The size is only a reservation, so a
    // changed answer costs no more than a reallocation.
    ByteWriter sequence(getSize() + endMarkerSize);
    write(sequence);
    sequence.writeZeros(endMarkerSize);
    return sequence.take();
}

size_t MoraChunkList::read(ByteSpan stored) const {
    // A preset registers over a thousand records: index the sequence once.
    std::unordered_map<std::string_view, ByteSpan> chunks;
    // try_emplace keeps the first of several chunks with one name. If the sequence is cut short,
    // the chunks before the cut are still used.
    forEachChunk(stored, [&](const auto& chunk) { chunks.try_emplace(chunk.name, chunk.data); });

    size_t total = 0;
    for (const auto& entry : entries) {
        const auto found = chunks.find(entry.name);
        if (found == chunks.end())
            continue;
        const auto data = found->second;
        const auto usable = data.first(std::min(data.size(), entry.record.size()));
        // For an entry without a record `usable` is empty, so its hook gets the whole data
        // instead. With a 20-byte record, 32 stored bytes are cut to 20, while 8 stored bytes
        // leave the last 12 of the record as they were.
        if (!entry.accept || entry.accept(entry.record.empty() ? data : usable))
            std::ranges::copy(usable, entry.record.begin());
        // Counts data without headers, also when the hook has declined the copy.
        total += roundUpTo(data.size(), alignment);
    }
    return total;
}

bool MoraChunkList::validate(ByteSpan stored) {
    // Empty input fails, but a lone end marker passes: it is a sequence without chunks.
    bool wellFormed = !stored.empty();
    const bool whole =
        forEachChunk(stored, [&](const auto& chunk) { wellFormed &= isWellFormed(chunk); });
    return whole && wellFormed;
}

std::optional<ByteSpan> MoraChunkList::find(ByteSpan stored, std::string_view name) {
    std::optional<ByteSpan> first;
    forEachChunk(stored, [&](const auto& chunk) {
        if (!first && chunk.name == name.substr(0, maxNameLength))
            first = chunk.data;
    });
    return first;
}

void MoraChunkList::renameChunks(MutableByteSpan stored,
                                 const std::function<std::string(std::string_view)>& rename) {
    forEachChunk(stored, [&](const auto& chunk) {
        auto name = rename(chunk.name);
        if (name.empty())
            return;
        // Cuts or pads to exactly 12 bytes, so the copy replaces the whole old name and leaves the
        // size behind it intact.
        name.resize(maxNameLength, '\0');
        std::ranges::copy(asBytes(name), stored.subspan(chunk.position).begin());
    });
}

} // namespace Kivo
