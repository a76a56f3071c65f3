/// The readers of outside bytes that the fuzzer feeds, each with the seeds that it starts from.
/// Everything runs on the fuzzer's one thread.
#pragma once

#include "base/codec/Bytes.h"

#include <string_view>
#include <vector>

namespace Kivo::fuzz {

struct Reader {
    std::string_view name;
    void (*read)(ByteSpan input);
    /// Well-formed inputs, so that the fuzzer starts inside the format.
    std::vector<Bytes> (*seeds)();
};

const std::vector<Reader>& readers();
const Reader* findReader(std::string_view name);

} // namespace Kivo::fuzz
