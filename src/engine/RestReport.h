/// What the engine tells the editor, without a lock, so that its live displays can rest while
/// nothing they show can change. The audio thread writes the flag after each block; any thread
/// reads.
#pragma once

#include <cstdint>

namespace Kivo {

struct RestReport {
    /// The last block left nothing that a display shows moving: no voice or key, no preview, no
    /// MIDI light, nothing above the meters' floor in the output, and no modulator or trance gate
    /// that runs by itself.
    bool still = false;
    uint32_t blocks = 0; ///< played so far; while it stands still no block plays at all
    uint32_t stirs = 0;  ///< commits and parameter changes so far
};

} // namespace Kivo
