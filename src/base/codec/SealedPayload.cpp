#include "base/codec/SealedPayload.h"

#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"
#include "base/codec/Xxtea.h"
#include "base/codec/Zlib.h"

namespace Kivo {
namespace {

constexpr size_t tagSize = 16;
constexpr size_t nameSize = 32;
constexpr size_t wordSize = sizeof(uint32_t);

MutableByteSpan nameOf(Bytes& sealed) {
    return std::span(sealed).subspan(tagSize, nameSize);
}

MutableByteSpan bodyOf(Bytes& sealed) {
    return std::span(sealed).subspan(tagSize + nameSize);
}

} // namespace

Bytes sealPayload(std::string_view tag, std::string_view key, std::string_view name,
                  ByteSpan payload) {
    ByteWriter writer;
    writer.writeText(tag, tagSize);
    writer.writeText(name.substr(0, nameSize - 1), nameSize);
    writer.write(static_cast<uint32_t>(payload.size()));
    writer.writeBytes(zlibCompress(payload, Compression::fastest));
    writer.padTo(wordSize);

    auto sealed = writer.take();
    xxteaEncrypt(bodyOf(sealed), makeXxteaKey(nameOf(sealed)));
    xxteaEncrypt(nameOf(sealed), makeXxteaKey(asBytes(key)));
    return sealed;
}

Result<Bytes> unsealPayload(std::string_view key, ByteSpan sealed, size_t maxSize) {
    if (sealed.size() < tagSize + nameSize + wordSize)
        return Error{"The data ends inside its header"};

    Bytes plain(sealed.begin(), sealed.end());
    xxteaDecrypt(nameOf(plain), makeXxteaKey(asBytes(key)));
    xxteaDecrypt(bodyOf(plain), makeXxteaKey(nameOf(plain)));

    ByteReader body(bodyOf(plain));
    const auto size = body.read<uint32_t>();
    if (size > maxSize)
        return Error{"The data states an impossible size"};
    return zlibDecompress(body.rest(), size);
}

} // namespace Kivo
