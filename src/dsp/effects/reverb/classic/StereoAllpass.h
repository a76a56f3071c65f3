/// The diffusers of the classic reverb. Built off the audio thread and used on it.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/effects/reverb/NestedAllpass.h"

namespace Kivo {

/// A Schroeder all-pass for each channel, 10 to 1000 samples long.
class CAllpass_32 {
public:
    explicit CAllpass_32(float gain) : left(capacity, gain), right(capacity, gain) {}

    void setLengths(int leftSamples, int rightSamples) {
        left.setDelay(leftSamples);
        right.setDelay(rightSamples);
    }

    void clear() {
        left.clear();
        right.clear();
    }

    void process(StereoBlock block) {
        for (int i = 0; i < block.size(); ++i) {
            const Stereo x = block.frame(i);
            block.setFrame(i, {left.process(x.left), right.process(x.right)});
        }
    }

private:
    static constexpr int capacity = 1000;

    nested::Allpass left, right;
};

} // namespace Kivo
