/// Reads and writes ".imp" files: sample banks that hold one bit-packed sample. Not for the audio
/// thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Kivo {

inline constexpr const char* impulseExtension = ".imp";

struct ImpulseSamples {
    bool isStereo() const { return !right.empty(); }

    uint32_t sampleRate = 44100;
    std::vector<int16_t> left, right; ///< `right` is as long as `left`, or empty
};

/// `name` is the file's path below the impulse folder, without the extension; it is the key to the
/// header. A thread that is asked to exit stops early, with an error.
Result<ImpulseSamples> decodeImpulse(ByteSpan file, std::string_view name);

Bytes encodeImpulse(const ImpulseSamples& samples, std::string_view name);

} // namespace Kivo
