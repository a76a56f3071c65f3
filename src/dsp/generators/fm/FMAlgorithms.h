/// How the four operators of the FM oscillator are wired. Any thread.
#pragma once

#include "model/preset/FMPreset.h"

#include <algorithm>

namespace Kivo {

/// Operators count from 0 here. One only ever modulates those below it, so working from the last
/// to the first suits every algorithm.
struct FMAlgorithm {
    constexpr bool modulates(size_t source, size_t target) const {
        return (targets[source] >> target) & 1;
    }

    /// Those that modulate nothing are heard.
    constexpr bool isCarrier(size_t op) const { return targets[op] == 0; }

    /// Those that nothing modulates have self-feedback instead.
    constexpr bool isModulated(size_t op) const {
        return std::ranges::any_of(targets, [=](int mask) { return (mask >> op) & 1; });
    }

    std::array<int, FMPreset::numOperators> targets; ///< by operator; bit n is operator n
};

inline constexpr auto fmAlgorithms = [] {
    constexpr int out = 0, a = 1, b = 2, c = 4;
    // clang-format off
    return std::array<FMAlgorithm, FMPreset::numAlgorithms>{{
        // A    B    C      D
        {{out, a,   b,     c}},
        {{out, a,   b,     b}},
        {{out, a,   b,     a}},
        {{out, a,   a,     b | c}},
        {{out, out, a | b, c}},
        {{out, out, b,     c}},
        {{out, a,   a,     a}},
        {{out, a,   out,   c}},
        {{out, out, out,   a | b | c}},
        {{out, out, out,   c}},
        {{out, out, out,   out}},
    }};
    // clang-format on
}();

} // namespace Kivo
