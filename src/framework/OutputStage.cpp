/*
 * Glides each side's gain towards its target, or towards zero while muted, and smooths the meters,
 * carrying both from block to block so that neither jumps at a boundary.
 */
#include "framework/OutputStage.h"

#include "dsp/core/Gain.h"

namespace Kivo {

constexpr float glideStep = 0.0075f; ///< per sample: a time constant of 3 ms
constexpr float meterStep = 0.1f;    ///< per sample

void OutputStage::process(StereoBlock block, bool muted) {
    const auto channels = block.channels();
    for (size_t side = 0; side < channels.size(); ++side)
        gains[side] =
            applyGainRamp(channels[side], gains[side], glideStep, muted ? 0.0f : targets[side]);
}

// A steady input of 1 lifts a meter from 0 to 0.1, 0.19, then 0.271.
void OutputStage::followLevels(StereoBlock block) {
    Stereo level = getLevel();
    for (int i = 0; i < block.size(); ++i)
        level += (abs(block.frame(i)) - level) * meterStep;
    levels = {level.left, level.right};
}

} // namespace Kivo
