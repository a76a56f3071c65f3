/// Sets the floating-point mode for a stretch of DSP and gives the host its own back afterwards.
/// Each instance belongs to the one thread that renders with it.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <xmmintrin.h>

namespace Kivo {

/// A small stack of saved control words.
class FPUState {
public:
    static uint32_t get() { return _mm_getcsr(); }

    /// Denormals flushed, rounding to nearest, every exception masked and its flag cleared.
    static uint32_t forAudio() {
        constexpr uint32_t reserved = 0xFFFF0000;
        constexpr uint32_t denormalsAreZero = 0x40;
        return (get() & reserved) | _MM_ROUND_NEAREST | _MM_FLUSH_ZERO_ON | _MM_MASK_MASK |
               denormalsAreZero;
    }

    void push(uint32_t word) {
        assert(depth < saved.size());
        saved[depth++] = get();
        load(word);
    }

    void pop() {
        assert(depth > 0);
        load(saved[--depth]);
    }

private:
    /// Writing the register stalls the processor; reading it does not.
    static void load(uint32_t word) {
        if (word != get())
            _mm_setcsr(word);
    }

    std::array<uint32_t, 8> saved{};
    size_t depth = 0;
};

} // namespace Kivo
