/// Cuts a test signal into the sub-blocks that the engine hands to filters and effects.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "support/Audio.h"

namespace Kivo::test {

inline constexpr int subBlockSize = 44;

/// Calls `process(block, startFrame)` for each sub-block.
void forEachSubBlock(StereoSignal& signal, auto process) {
    const StereoBlock all(signal.left, signal.right);
    for (int start = 0; start < all.size(); start += subBlockSize)
        process(all.slice(start, std::min(subBlockSize, all.size() - start)), start);
}

} // namespace Kivo::test
