/*
 * Distorts a block in place with a lopsided saturation and then a single fold, and finally removes
 * the DC offset with a filter whose state lasts from block to block.
 */
#include "dsp/generators/stages/OscPost.h"

namespace Kivo {
namespace {

/// How far the lopsided curve may fall, and where the gentlest fold begins.
constexpr float headroom = 1.5f;

constexpr float fourthPower(float x) {
    return (x * x) * (x * x);
}

// Leaves 0 and 1 where they are. At an amount of 1, 0.5 rises to 0.9375 while -0.5 falls to the
// limit of -1.5.
void saturateLopsided(std::span<float> samples, float amount) {
    for (float& x : samples)
        x = std::max(-headroom, x + amount * (1.0f - x - fourthPower(x - 1.0f)));
}

// Mirrors what exceeds the threshold: at 0.5, 0.8 becomes 0.2.
void foldOnce(std::span<float> samples, float threshold) {
    for (float& x : samples)
        x = 2.0f * limit(x, -threshold, threshold) - x;
}

} // namespace

void removeDc(StereoBlock block, DcBlocker<Stereo>& blocker) {
    auto local = blocker;
    if (block.isMono()) {
        for (float& x : block.left)
            x = local.process(x).left;
    } else {
        for (int i = 0; i < block.size(); ++i)
            block.setFrame(i, local.process(block.frame(i)));
    }
    blocker = local;
}

void CFilter_OscPost::shape(StereoBlock block, float asymmetry, float fold) {
    for (const auto channel : block.channels()) {
        if (asymmetry > 0.0f)
            saturateLopsided(channel, asymmetry * asymmetry);
        if (fold > 0.0f)
            foldOnce(channel, headroom * fourthPower(1.0f - fold));
    }
    removeDc(block, dcBlocker);
}

} // namespace Kivo
