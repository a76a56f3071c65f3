/// Four floats side by side, for the loops that a compiler cannot vectorise by itself. Any thread.
#pragma once

#include <cstring>

namespace Kivo {

using Lanes = float __attribute__((vector_size(16)));
inline constexpr size_t numLanes = sizeof(Lanes) / sizeof(float);

/// Neither of these asks for any alignment.
inline Lanes loadLanes(const float* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

inline void storeLanes(float* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

} // namespace Kivo
