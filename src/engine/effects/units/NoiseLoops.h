/// Finds the recordings of hum, rumble, crackle and scratches that the vinylizer plays. Not for the
/// audio thread.
#pragma once

#include "engine/effects/FXGroupSetup.h"

#include <span>
#include <vector>

namespace Kivo {

struct NoiseLoop {
    int slot;
    std::span<const int8_t> left, right; ///< of equal length, and shared by the whole process
};

/// A loop that lacks one of its two files is left out.
std::vector<NoiseLoop> findNoiseLoops(const FXGroupSetup& setup);

} // namespace Kivo
