/*
 * Shifts each channel by a few hertz at most and feeds the result back, so that mixing it with the
 * input gives moving notches. `update` sets glide targets and the sweep's step; `render` advances
 * the shared glides once per frame and runs `Channel::next` for both sides with opposite
 * directions. Phase, filters and feedback belong to the channel.
 */
#include "dsp/effects/inserts/modulation/phasers/Phaser.h"

#include "dsp/core/stages/EffectLfo.h"

namespace Kivo::fx {
namespace {

constexpr float loopCutoffHz = 12000.0f;
constexpr float loopLimit = 2.0f;
constexpr float offsetFollowRate = 0.001f; ///< per sample
constexpr float slowestSweepHz = 0.003f;
constexpr float sweepRangeHz = 3.0f;
constexpr float depthScale = 0.9f;
constexpr float feedbackScale = 0.8f;

} // namespace

Phaser::Phaser() {
    setSmoothedParameters({&gains.dry, &gains.wet, &feedback, &depth});
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 1.0f},
                   {Param::rate, 0.2f},
                   {Param::depth, 0.8f},
                   {Param::feedback, 0.7f}});
    reset();
}

float Phaser::AllPass::process(float u) {
    const float y = coefficient * (y2 - u) + u2;
    u2 = u1;
    u1 = u;
    y2 = y1;
    y1 = y;
    return y;
}

float Phaser::Channel::shift(float x, float depthGain, float direction) {
    float a = x, b = x;
    for (auto& stage : inPhase)
        a = stage.process(a);
    for (auto& stage : inQuadrature)
        b = stage.process(b);
    // The second chain is used one sample late; this delay is part of the quarter-cycle relation
    // between the chains. Without it the unwanted sideband would not cancel.
    const float late = std::exchange(quadratureLate, b);
    const float sine = parabolicSine(phase), cosine = parabolicSine(wrapPhase(phase + 0.25f));
    // The two products each hold a sum and a difference frequency. Adding them cancels one, and
    // the sign of `direction` chooses which.
    return (direction * late * cosine + a * sine) * depthGain;
}

float Phaser::Channel::next(float input, float feedbackGain, float depthGain, float step,
                            float direction) {
    phase = wrapPhase(phase + step);
    // `direction` also flips the feedback, so the right channel's loop is inverted.
    const float shifted = shift(input + direction * feedback * feedbackGain, depthGain, direction);
    feedback = limit(loopFilter.lowPass(shifted), -loopLimit, loopLimit);
    // The slow average is taken off the returned signal, not off the loop, and removes a constant
    // offset from what is heard.
    offset += (feedback - offset) * offsetFollowRate;
    return feedback - offset;
}

void Phaser::reset() {
    for (auto* channel : {&left, &right}) {
        *channel = Channel{};
        // The fresh channel has lost its filter's corner, so it is set again.
        channel->loopFilter.setCorner(loopCutoffHz, sampleRate);
    }
    InsertEffect::reset();
}

void Phaser::update() {
    // A rate of 0.2 gives 0.04 x 3 + 0.003 = 0.123 Hz. At 0 the sweep still creeps at 0.003 Hz.
    increment = (squared(param(Param::rate)) * sweepRangeHz + slowestSweepHz) / sampleRate;
    for (auto* channel : {&left, &right})
        channel->loopFilter.setCorner(loopCutoffHz, sampleRate);
    gains.dry.target = param(Param::dry);
    gains.wet.target = param(Param::wet);
    feedback.target = param(Param::feedback) * feedbackScale;
    depth.target = param(Param::depth) * depthScale;
}

void Phaser::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const float feedbackGain = feedback.next(), depthGain = depth.next();
        const Stereo x = block.frame(i);
        const Stereo wet{left.next(x.left, feedbackGain, depthGain, increment, 1.0f),
                         right.next(x.right, feedbackGain, depthGain, increment, -1.0f)};
        block.setFrame(i, gains.mix(x, wet));
    }
}

} // namespace Kivo::fx
