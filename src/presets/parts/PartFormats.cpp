/*
 * Recognises a part file by its 16-byte tag and converts between the file and a plain chunk list.
 * One table drives both directions: the row that matches a tag tells openChunkList where the list
 * starts and how it is coded, and the row with the highest readable version tells sealChunks how
 * to write. The tag is also the key of the masking, so a list can be opened only with the row it
 * was sealed with.
 */
#include "presets/parts/PartFormats.h"

#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"
#include "base/codec/Zlib.h"
#include "presets/legacy/Scrambler.h"

#include <algorithm>

namespace Kivo {
namespace {

using namespace std::string_view_literals;

/// A 15-character tag is completed by its terminating zero.
constexpr std::string_view tag(std::string_view text) {
    return {text.data(), PartFormat::tagSize};
}

// The version 2 files kept 256 bytes of a header behind the tag that nothing reads any more.
constexpr size_t version2ListOffset = 272;

// Lookup goes by kind and tag, so the order of the rows is free. The version decides which row is
// written: 0x3000C is 3.0.12, and the arpeggiator's 0x40000 row ranks above it. A new row with a
// higher version becomes the written format at once.
constexpr PartFormat partFormats[] = {
    {tag("LUMAR2 FXPreset\0"sv), PartKind::effect, 0x20000, ListCoding::plain, version2ListOffset},
    {tag("LUMAR2.3 FXPrese"sv), PartKind::effect, 0x20300, ListCoding::scrambled},
    {tag("LUMAR4.0 FXPrese"sv), PartKind::effect, 0x40000, ListCoding::scrambled},
    {tag("LUMAR5.0 FXPrese"sv), PartKind::effect, 0x50000, ListCoding::scrambled},
    {tag("LUMAR4.0 FXRackP"sv), PartKind::rack, 0x40000, ListCoding::scrambled},
    {tag("LUMAR5.0 FXRackP"sv), PartKind::rack, 0x50000, ListCoding::scrambled},
    {tag("LUMAR2.3 TGPrese"sv), PartKind::tranceGate, 0x20300, ListCoding::scrambled},
    {tag("LUMAR2 TGPreset\0"sv), PartKind::tranceGate, 0x20000, ListCoding::refused},
    {tag("LUMAR2 ArpPreset"sv), PartKind::arpeggiator, 0x20000, ListCoding::plain,
     version2ListOffset},
    {tag("LUMAR2.3 ArpPres"sv), PartKind::arpeggiator, 0x20300, ListCoding::scrambled},
    {tag("LUMAR3.0 ArpPres"sv), PartKind::arpeggiator, 0x30000, ListCoding::scrambled},
    {tag("LUMAR3.0.12 ArpP"sv), PartKind::arpeggiator, 0x3000C, ListCoding::compressed},
    {tag("LUMAR4.0 ArpPres"sv), PartKind::arpeggiator, 0x40000, ListCoding::compressed},
};

/// A compressed list states its length, which no valid list comes near.
constexpr size_t maxInflatedListSize = 65536;
constexpr size_t compressedListOffset = PartFormat::tagSize + sizeof(uint32_t);
constexpr size_t wordSize = sizeof(uint32_t); ///< the unit of a compressed list's mask

Result<Bytes> inflateList(ByteSpan file, const PartFormat& format) {
    if (file.size() < compressedListOffset)
        return Error{"The file is too short for its stream"};
    const auto size = ByteReader(file.subspan(PartFormat::tagSize)).read<uint32_t>();
    // Tested before the buffer is allocated, because the word comes straight from the file and
    // could ask for almost 4 GiB.
    if (size > maxInflatedListSize)
        return Error{"The file states too long a list"};

    Bytes stream(file.begin() + compressedListOffset, file.end());
    legacy::toggleWordScrambling(stream, format.tag);

    // A stream that ends early leaves zeros, which read as the end of the list.
    Bytes list(size, 0);
    zlibDecompressInto(stream, list);
    return list;
}

bool holdsAChunk(ByteSpan list) {
    // A list that opens with a zero byte starts with its end marker and holds no chunk. The size
    // test stands first because front() needs a byte to read.
    return list.size() >= MoraChunkList::endMarkerSize && list.front() != 0 &&
           MoraChunkList::validate(list);
}

} // namespace

const PartFormat* findPartFormat(ByteSpan file, PartKind kind) {
    // Taking the first 16 bytes below requires that many to exist.
    if (file.size() < PartFormat::tagSize)
        return nullptr;
    const auto fileTag = asText(file.first(PartFormat::tagSize));
    const auto found = std::ranges::find_if(partFormats, [&](const PartFormat& format) {
        return format.kind == kind && format.tag == fileTag;
    });
    return found == std::end(partFormats) ? nullptr : found;
}

// For a trance gate the refused 2.0 row is passed over and 2.3 is chosen. The final dereference
// relies on each kind having at least one row that is not refused.
const PartFormat& currentPartFormat(PartKind kind) {
    const PartFormat* newest = nullptr;
    for (const auto& format : partFormats)
        if (format.kind == kind && format.coding != ListCoding::refused &&
            (!newest || format.version > newest->version))
            newest = &format;
    return *newest;
}

Result<Bytes> openChunkList(ByteSpan file, const PartFormat& format) {
    Bytes list;
    switch (format.coding) {
    case ListCoding::refused:
        return Error{"The format is no longer read"};
    case ListCoding::compressed: {
        auto inflated = inflateList(file, format);
        if (!inflated)
            return inflated;
        list = std::move(*inflated);
        break;
    }
    case ListCoding::plain:
    case ListCoding::scrambled:
        // A file that ends at or before the offset leaves the list empty, and the check at the end
        // refuses it.
        if (file.size() > format.listOffset)
            list.assign(file.begin() + ptrdiff_t(format.listOffset), file.end());
        // The same toggle masks in sealChunks and unmasks here. It has to run before the check,
        // which reads plain chunk headers.
        if (format.coding == ListCoding::scrambled)
            legacy::toggleScrambling(list, format.tag);
        break;
    }

    if (!holdsAChunk(list))
        return Error{"The chunk list is empty or damaged"};
    return list;
}

std::span<const PartFormat> allPartFormats() {
    return partFormats;
}

Bytes sealChunkList(const MoraChunkList& list, const PartFormat& format,
                    const std::function<std::string(std::string_view)>& rename) {
    auto chunks = list.toBytes();
    if (rename)
        MoraChunkList::renameChunks(chunks, rename);
    return sealChunks(std::move(chunks), format);
}

Bytes sealChunks(Bytes chunks, const PartFormat& format) {
    ByteWriter file(format.listOffset + chunks.size());
    file.writeBytes(asBytes(format.tag));
    switch (format.coding) {
    case ListCoding::compressed: {
        // Masked word by word, so the stream is padded with zeros to whole words first; zlib
        // ignores what follows the end of a stream.
        auto stream = zlibCompress(chunks, Compression::fastest);
        // A stream of 10 bytes grows to (10 + 3) / 4 * 4 = 12, and one of 12 stays as it is.
        stream.resize((stream.size() + wordSize - 1) / wordSize * wordSize, 0);
        legacy::toggleWordScrambling(stream, format.tag);
        // This is the length before compression, from which inflateList sizes its buffer.
        file.write(static_cast<uint32_t>(chunks.size()));
        file.writeBytes(stream);
        return file.take();
    }
    case ListCoding::scrambled:
        legacy::toggleScrambling(chunks, format.tag);
        break;
    case ListCoding::plain:
    case ListCoding::refused:
        // A plain list starts at 272, so 256 zeros follow the 16-byte tag.
        file.writeZeros(format.listOffset - PartFormat::tagSize);
        break;
    }
    file.writeBytes(chunks);
    return file.take();
}

void renameChunksInOrder(MutableByteSpan list, std::span<const std::string> ids) {
    // The counter relies on the callback being called once per chunk in stored order. An empty
    // answer stands for "keep the id".
    size_t next = 0;
    MoraChunkList::renameChunks(
        list, [&](std::string_view) { return next < ids.size() ? ids[next++] : std::string(); });
}

} // namespace Kivo
