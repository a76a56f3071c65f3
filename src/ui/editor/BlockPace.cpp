#include "ui/editor/BlockPace.h"

namespace {

/// The pace is taken over at least this long, so that a host's uneven blocks average out.
constexpr double paceWindow = 0.5; ///< seconds
/// Blocks further apart than this are a host that stopped playing, not a pace.
constexpr double longestInterval = 0.25; ///< seconds

} // namespace

void BlockPace::saw(uint32_t blocks, double now) {
    if (baseTime < 0.0 || now < baseTime) {
        baseBlocks = blocks;
        baseTime = now;
        return;
    }
    const double elapsed = now - baseTime;
    if (elapsed < paceWindow)
        return;
    const uint32_t played = blocks - baseBlocks;
    const double each = played > 0 ? elapsed / double(played) : 0.0;
    seconds = each <= longestInterval ? each : 0.0;
    baseBlocks = blocks;
    baseTime = now;
}
