#include "dsp/effects/CutSubsonic.h"

#include "dsp/core/Gain.h"

namespace Kivo::fx {

constexpr float cornerRadiansPerSecond = 30.0f;
constexpr float negligibleState = 1e-12f;

void CutSubsonic::setSampleRate(float rate) {
    IEffect::setSampleRate(rate);
    active = true;
}

void CutSubsonic::process(StereoBlock block) {
    if (!active || (atRest && peakOf(block.left) == 0.0f && peakOf(block.right) == 0.0f))
        return;

    const float step = cornerRadiansPerSecond / sampleRate;
    auto states = lowPasses;
    for (int i = 0; i < block.size(); ++i) {
        Stereo x = block.frame(i);
        for (auto& state : states) {
            state += (x - state) * step;
            x -= state;
        }
        block.setFrame(i, x);
    }

    // A tail that has sunk far below hearing ends, so that silence is exact and costs nothing.
    atRest =
        std::ranges::all_of(states, [](Stereo state) { return state.peak() < negligibleState; });
    lowPasses = atRest ? decltype(states){} : states;
}

} // namespace Kivo::fx
