/// Counts the commits of each part of the sound. Undo compares two copies to learn whether a step
/// needs a commit. Written by whichever thread commits.
#pragma once

#include "model/Record.h"

namespace Kivo {

struct ChangeCounters {
    uint16_t engine = 0;
    uint16_t presetLfos = 0;
    std::array<uint16_t, numOscillators> oscillators{};
    std::array<uint16_t, numFxGroups> fxGroups{};
    std::array<uint16_t, numLayers> layers{};

    bool operator==(const ChangeCounters&) const = default;
};
static_assert(isStoredAs<ChangeCounters>(198), "undo steps keep the counters as bytes");

} // namespace Kivo
