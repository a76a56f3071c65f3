#include "base/codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace Kivo {
namespace {

/// Deflate cannot pack tighter than this, so a larger stated size is a lie.
constexpr size_t bestPossibleRatio = 1032;

uInt zlibCount(size_t size) {
    return static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
}

} // namespace

Bytes zlibCompress(ByteSpan data, Compression level) {
    auto size = compressBound(data.size());
    Bytes stream(size);
    if (compress2(stream.data(), &size, data.data(), data.size(), static_cast<int>(level)) != Z_OK)
        throw std::bad_alloc(); // the buffer is large enough, so only memory can be lacking
    stream.resize(size);
    stream.shrink_to_fit();
    return stream;
}

Inflated zlibDecompressInto(ByteSpan stream, MutableByteSpan destination) {
    z_stream inflater{};
    inflater.next_in = const_cast<Bytef*>(stream.data());
    inflater.avail_in = zlibCount(stream.size());
    if (inflateInit(&inflater) != Z_OK)
        throw std::bad_alloc();
    const juce::ScopeGuard release{[&] { inflateEnd(&inflater); }};

    const auto fill = [&](MutableByteSpan target) {
        inflater.next_out = target.data();
        inflater.avail_out = zlibCount(target.size());
        return inflate(&inflater, Z_NO_FLUSH);
    };

    int status = destination.empty() ? Z_OK : fill(destination);
    const size_t size = inflater.total_out;
    if (status == Z_OK && size == destination.size()) {
        uint8_t surplus = 0;
        status = fill({&surplus, 1});
        if (inflater.total_out > size)
            return {Inflated::Stream::tooLong, size};
    }
    return {status == Z_STREAM_END ? Inflated::Stream::complete : Inflated::Stream::damaged, size};
}

Result<Bytes> zlibDecompress(ByteSpan stream, size_t size) {
    if (size / bestPossibleRatio <= stream.size()) {
        Bytes data(size);
        const auto inflated = zlibDecompressInto(stream, data);
        if (inflated.stream == Inflated::Stream::complete && inflated.size == size)
            return data;
    }
    return Error{"The compressed data is damaged or has the wrong size"};
}

} // namespace Kivo
