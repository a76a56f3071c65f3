/// Small helpers close to the system. Only isMidiChannel() is for the audio thread.
#pragma once

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace Kivo {

/// Sleeps the whole time, even when a signal interrupts.
inline void sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

/// Null when the alignment is not a power of two above 1, or when memory is lacking.
inline void* alignedAlloc(size_t size, size_t alignment) {
    void* block = nullptr;
    const bool allocated = alignment > 1 && std::has_single_bit(alignment) &&
                           posix_memalign(&block, std::max(alignment, sizeof block), size) == 0;
    return allocated ? block : nullptr;
}

inline void alignedFree(void* block) {
    std::free(block);
}

/// Whether a MIDI status byte addresses the channel, counted from 0.
constexpr bool isMidiChannel(uint8_t status, int channel) {
    return (status & 0x0F) == channel;
}

} // namespace Kivo
