#include "dsp/effects/inserts/distortion/Degrader.h"

namespace Kivo::fx {
namespace {

constexpr float fullRateFrom = 0.99f;
constexpr int mostTenthsOfBits = 240;
constexpr float clipGain = 64.0f;
constexpr float clipLevel = 0.125f;
constexpr float closedFilter = 0.0001f;

/// Towards zero, and without the library call of `std::trunc`.
float truncated(float x) {
    constexpr float firstWithoutFraction = 0x1p23f;
    return std::abs(x) < firstWithoutFraction ? float(int(x)) : x;
}

} // namespace

Degrader::Degrader() {
    setSmoothedParameters({&gains.dry, &gains.wet, &highCut});
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 1.0f},
                   {Param::rate, 0.25f},
                   {Param::bits, 1.0f / 6.0f},
                   {Param::distortion, 0.3f},
                   {Param::highCut, 1.0f}});
}

void Degrader::reset() {
    InsertEffect::reset();
    state = {};
}

void Degrader::update() {
    const float rate = param(Param::rate);
    holdRate = rate >= fullRateFrom ? sampleRate : std::min(sampleRate, rate * referenceRate);

    const int tenthsOfBits = int(clamp01(param(Param::bits)) * (mostTenthsOfBits + 0.99f));
    stepsPerUnit = fastExp2f(float(tenthsOfBits) / 10.0f - 1.0f);
    stepSize = std::min(1.0f, 1.0f / stepsPerUnit);

    distortion = param(Param::distortion);
    highCut.target = clamp01(rateFactor * param(Param::highCut));
    gains.dry.target = param(Param::dry);
    gains.wet.target = param(Param::wet);
}

Stereo Degrader::degrade(Stereo x) {
    state.untilNextSample -= holdRate;
    if (state.untilNextSample <= 0.0f) {
        state.untilNextSample += sampleRate;
        state.held = x;
    }

    const Stereo steps = state.held * stepsPerUnit;
    const Stereo quantised = Stereo(truncated(steps.left), truncated(steps.right)) * stepSize;
    const Stereo clipped = limit(clipGain * quantised, -clipLevel, clipLevel);

    const float opening = highCut.next();
    state.smoothedOnce = interpolateLinear(
        state.smoothedOnce, interpolateLinear(quantised, clipped, distortion), opening);
    return state.smoothedTwice =
               interpolateLinear(state.smoothedTwice, state.smoothedOnce, opening);
}

void Degrader::render(StereoBlock block) {
    // A closed filter would hold its last value for ever.
    const bool closed = std::max(highCut.target, highCut.current) <= closedFilter;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        block.setFrame(i, gains.mix(x, closed ? Stereo() : degrade(x)));
    }
}

} // namespace Kivo::fx
