/// A working copy of a sub-block, on the stack. Audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"

namespace Kivo {

/// It goes wherever a `StereoBlock` does.
class ScratchBlock : public StereoBlock {
public:
    /// `source` is stereo and at most `maxSubBlock` frames long.
    explicit ScratchBlock(StereoBlock source) {
        left = {storage[0], std::ranges::copy(source.left, storage[0]).out};
        right = {storage[1], std::ranges::copy(source.right, storage[1]).out};
    }

    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;

private:
    float storage[2][maxSubBlock];
};

} // namespace Kivo
