/// The random numbers of the whole engine: one sequence per process, drawn from any thread.
#pragma once

#include "dsp/core/Relaxed.h"

#include <cstdint>

namespace Kivo {

/// A linear congruential generator. Use one of your own where a sequence must repeat.
struct RandomGenerator {
    static constexpr RandomGenerator seeded(uint32_t seed) { return {(seed << 16) ^ seed}; }

    constexpr uint32_t next() { return state = state * 196314165u + 907633515u; }
    /// 0..1; rounding can reach 1 itself.
    constexpr float nextUnipolar() { return float(next()) * 0x1p-32f; }
    /// -1..1
    constexpr float nextBipolar() { return 2.0f * nextUnipolar() - 1.0f; }
    /// 0..32767, from the upper bits: the lower ones repeat too soon.
    constexpr int next15Bits() { return int(next() >> 17); }
    /// 0..count - 1
    constexpr int nextIndex(int count) { return next15Bits() % count; }

    uint32_t state = 0x12345678;
};

/// Borrows the shared sequence: `SharedRandom().nextUnipolar()` for one draw, or a local for a
/// whole block of them. Threads that overlap draw the same numbers, which nobody can hear.
class SharedRandom : public RandomGenerator {
public:
    SharedRandom() : RandomGenerator{shared} {}
    SharedRandom(const SharedRandom&) = delete;
    SharedRandom& operator=(const SharedRandom&) = delete;
    ~SharedRandom() { shared = state; }

private:
    static Relaxed<uint32_t> shared;
};

/// Restarts the shared sequence; 0 seeds it from the clock.
void setRandomSeed(uint32_t seed);

} // namespace Kivo
