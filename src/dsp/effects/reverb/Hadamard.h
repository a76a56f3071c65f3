/// The mixing matrix of the eight-channel reverberators. Any thread.
#pragma once

#include <array>
#include <cstddef>

namespace Kivo {

/// Multiplies by the 8 x 8 Hadamard matrix in its natural order, which raises the level by sqrt(8).
template <typename T>
constexpr std::array<T, 8> hadamard(const std::array<T, 8>& x) {
    const auto butterflies = [](const std::array<T, 8>& v) {
        return std::array<T, 8>{v[0] + v[1], v[2] + v[3], v[4] + v[5], v[6] + v[7],
                                v[0] - v[1], v[2] - v[3], v[4] - v[5], v[6] - v[7]};
    };
    return butterflies(butterflies(butterflies(x)));
}

} // namespace Kivo
