/*
 * Opens and closes a gain for each channel by the peak level of that channel alone. update() turns
 * the controls into one Settings that both channels share. For each frame render() asks both
 * channels for their gain, applies it together with the output gain and feeds the meters.
 */
#include "dsp/effects/inserts/dynamics/Gate.h"

namespace Kivo::fx {
namespace {

constexpr float floorRangeDecibels = 60.0f;
constexpr float gainRangeDecibels = 24.0f;
constexpr float holdExpired = 0.01f;
constexpr float tailSeconds = 4.5f; ///< the longest attack, hold and release in a row

} // namespace

Gate::Gate() {
    setSmoothedParameters({&outputGain});
    setParameters({{Param::open, 0.8f},
                   {Param::close, 0.9f},
                   {Param::hold, 0.0f},
                   {Param::floor, 0.0f},
                   {Param::attack, 0.2f},
                   {Param::release, 0.4f},
                   {Param::invert, 0.0f},
                   {Param::gain, 0.0f}});
}

void Gate::reset() {
    InsertEffect::reset();
    left = right = {};
}

int Gate::getTailSamples() const {
    return int(tailSeconds * sampleRate);
}

void Gate::update() {
    const float openThreshold = thresholdToGain(param(Param::open));
    const float floor = param(Param::floor);
    // The two thresholds multiply as gains: open at 0.8 is -9.6 dB and close at 0.9 another -4.8
    // dB, so the gate closes at -14.4 dB. A floor of 0 is full silence, while 0.5 is -30 dB.
    settings = {.openThreshold = openThreshold,
                .closeThreshold = openThreshold * thresholdToGain(param(Param::close)),
                .floor = floor > 0.0f ? decibelsToGain(floorRangeDecibels * (floor - 1.0f)) : 0.0f,
                .hold = timeToCoefficient(param(Param::hold), sampleRate),
                .attack = timeToCoefficient(param(Param::attack), sampleRate),
                .release = timeToCoefficient(param(Param::release), sampleRate),
                .invert = param(Param::invert) >= 0.5f};
    outputGain.target = decibelsToGain(gainRangeDecibels * param(Param::gain));
    meters.setSampleRate(sampleRate);
}

float Gate::Channel::next(float x, const Settings& settings) {
    const bool loud =
        envelope.process(x) > (open ? settings.closeThreshold : settings.openThreshold);
    // The timer starts when the gate opens, not when the sound fades, and reaches holdExpired
    // after the hold time. Hold is thus the shortest time that the gate stays open.
    holdTimer = loud && !open ? 1.0f : holdTimer * settings.hold;
    open = loud || holdTimer > holdExpired;

    // Inverting swaps the directions: an open gate falls to the floor at the release rate, a
    // closed one rises to 1 at the attack rate.
    return gain = open != settings.invert
                      ? interpolateLinear(gain, 1.0f, 1.0f - settings.attack)
                      : interpolateLinear(gain, settings.floor, 1.0f - settings.release);
}

void Gate::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        const Stereo gate{left.next(x.left, settings), right.next(x.right, settings)};
        const Stereo y = x * gate * Stereo{outputGain.next(), outputGain.next()};
        block.setFrame(i, y);
        meters.push(gate.peak(), y);
    }
}

} // namespace Kivo::fx
