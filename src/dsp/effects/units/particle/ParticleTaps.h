/// What the particle unit shows of its grains: the audio thread writes them after each block, and
/// an editor reads them without a lock.
#pragma once

#include "dsp/core/Relaxed.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kivo::fx {

/// What the picture shows of a grain.
struct GrainView {
    float progress; ///< 0..1 of its life
    float speed, pan;
    int slot;       ///< 0..maxGrains - 1
    float distance; ///< how far its read head lies behind the recording, in samples
    float peak;     ///< the loudest of the history around its read head when it started
};

struct ParticleTaps {
    static constexpr int maxGrains = 64;

    /// The live grains as the last block left them. Safe from the message thread.
    std::vector<GrainView> grains() const;

    std::array<Relaxed<float>, maxGrains> progress{}, speed{}, pan{}, distance{}, peak{};
    Relaxed<uint64_t> live = 0; ///< a bit for each slot shown
};

} // namespace Kivo::fx
