/// A delay of floats or `Stereo` frames that holds memory only between `allocate` and `release`.
/// Those two run off the audio thread, the rest on it.
#pragma once

#include "dsp/core/Maths.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>

namespace Kivo {

/// Delays count back from the next `write`: read before writing and a delay of 1 is the previous
/// input; write first, as `process` does, and a delay of 0 is the input itself.
/// The ring is a power of two long, so no delay, however wrong, reads outside it.
template <typename T = float>
class DelayLine {
public:
    DelayLine() = default;

    /// For an owner that exists only while it plays. Throws when there is no memory.
    explicit DelayLine(int maxDelay) {
        if (!allocate(maxDelay))
            throw std::bad_alloc();
    }

    /// Makes silent room for delays up to `maxDelay`. False when there is no memory.
    bool allocate(int maxDelay) {
        constexpr unsigned interpolationRoom = 2;
        const unsigned length = std::bit_ceil(unsigned(maxDelay) + interpolationRoom);
        ring.reset(new (std::nothrow) T[length]());
        mask = ring ? length - 1 : 0;
        position = 0;
        return isAllocated();
    }

    void release() { *this = {}; }
    bool isAllocated() const { return ring != nullptr; }

    void clear() {
        if (ring)
            std::fill_n(ring.get(), mask + 1, T{});
    }

    void write(T x) { ring[position++ & mask] = x; }

    T read(int delay) const { return ring[(position - unsigned(delay)) & mask]; }

    T readLinear(float delay) const {
        const int whole = int(delay);
        return interpolateLinear(read(whole), read(whole + 1), delay - float(whole));
    }

    /// Writes `x` and returns what was written `delay` samples before it.
    T process(T x, float delay) {
        const int whole = int(delay);
        write(x);
        return interpolateLinear(read(whole + 1), read(whole + 2), delay - float(whole));
    }

private:
    std::unique_ptr<T[]> ring;
    unsigned mask = 0;
    unsigned position = 0;
};

} // namespace Kivo
