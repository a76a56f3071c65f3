/// zlib streams (RFC 1950) to and from memory. Allocates; not for the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"

namespace Kivo {

enum class Compression { fastest = 1, best = 9 };

Bytes zlibCompress(ByteSpan data, Compression level);

struct Inflated {
    enum class Stream {
        complete, ///< it ended, and its checksum is right
        damaged,  ///< it is cut short or holds an error
        tooLong,  ///< it has more to give than the destination takes
    };

    Stream stream;
    size_t size; ///< bytes produced
};

/// Unpacks as much as fits and leaves the rest of the destination alone, for formats that salvage
/// what comes before a fault. Bytes behind the end of the stream are ignored.
Inflated zlibDecompressInto(ByteSpan stream, MutableByteSpan destination);

/// Unpacks a stream that must be intact and hold exactly `size` bytes.
Result<Bytes> zlibDecompress(ByteSpan stream, size_t size);

} // namespace Kivo
