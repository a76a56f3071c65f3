/// The files that hold one part of a sound (an effect, a rack, a trance gate, an arpeggiator): the
/// tags of every version, and the one reader and writer of the chunk list behind the tag. For any
/// thread that owns its buffers.
#pragma once

#include "base/Result.h"
#include "base/codec/ChunkList.h"

#include <span>
#include <string_view>

namespace Kivo {

enum class PartKind { effect, rack, tranceGate, arpeggiator };

/// How the chunk list follows the tag.
enum class ListCoding {
    plain,      ///< as it is, from `listOffset`
    scrambled,  ///< from `listOffset`, headers and blocks masked by a key stream
    compressed, ///< a length word, then a zlib stream masked word by word
    refused,    ///< a version that can no longer be read
};

struct PartFormat {
    static constexpr size_t tagSize = 16;

    std::string_view tag; ///< 16 bytes, compared raw
    PartKind kind;
    int32_t version; ///< packed as major * 65536 + minor * 256 + patch
    ListCoding coding;
    size_t listOffset = tagSize;
};

/// The format whose tag opens the file, among those of `kind`.
const PartFormat* findPartFormat(ByteSpan file, PartKind kind);

/// The format that this program writes for `kind`.
const PartFormat& currentPartFormat(PartKind kind);

/// Every format that was ever written, of every kind.
std::span<const PartFormat> allPartFormats();

/// The file's chunk list, plain and checked. It fails when there is no chunk or the list is
/// damaged; the caller reports that as an unknown format.
Result<Bytes> openChunkList(ByteSpan file, const PartFormat& format);

/// Tag and stored list, coded as `format` says.
Bytes sealChunks(Bytes chunks, const PartFormat& format);

/// Tag and list, coded as `format` says. `rename` may rewrite the ids before they are masked.
Bytes sealChunkList(const MoraChunkList& list, const PartFormat& format,
                    const std::function<std::string(std::string_view)>& rename = {});

/// Gives the stored chunks, in their order, the ids of a list of another owner. Chunks beyond the
/// given ids keep theirs.
void renameChunksInOrder(MutableByteSpan list, std::span<const std::string> ids);

} // namespace Kivo
