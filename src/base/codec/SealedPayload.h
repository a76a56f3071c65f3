/// The wrapping that state chunks and user sample sets share: a tag, a name and a compressed
/// payload, the last two enciphered. It obscures; it protects nothing. Not for the audio thread.
///
///     0   tag        16 bytes, plain
///     16  name       32 bytes, enciphered with the format's key
///     48  size word  of the payload before compression  } enciphered with the
///     52  zlib stream, padded with zeros to whole words } name's first 16 bytes
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"

#include <string_view>

namespace Kivo {

/// `key` is the format's 16 characters. The name is cut to 31 bytes. The same arguments always give
/// the same bytes.
Bytes sealPayload(std::string_view tag, std::string_view key, std::string_view name,
                  ByteSpan payload);

/// The payload, if it is whole and no larger than `maxSize`. The tag is the caller's to check.
Result<Bytes> unsealPayload(std::string_view key, ByteSpan sealed, size_t maxSize);

} // namespace Kivo
