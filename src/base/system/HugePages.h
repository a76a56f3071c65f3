/// Makes large buffers quick to fill. Any thread but the audio thread.
#pragma once

#include <sys/mman.h>

#include <memory>

namespace Kivo {

/// For memory that is about to be written in full. Faulting it in as small pages takes many times
/// longer than decoding samples into it. Only a hint, which does nothing for a small buffer.
inline void preferHugePages(void* memory, size_t bytes) {
    constexpr size_t hugePage = 2 * 1024 * 1024;
    if (std::align(hugePage, hugePage, memory, bytes))
        ::madvise(memory, bytes - bytes % hugePage, MADV_HUGEPAGE);
}

} // namespace Kivo
