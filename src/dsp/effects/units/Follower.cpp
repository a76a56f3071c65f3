/*
 * Turns each frame's peak, times the gain, into an envelope: a moving average over 1024 samples,
 * then an optional delay, then a one-pole glide with separate attack and release. `process` and
 * `restart` share this path through `follow`, so the window, the delay line and the envelope stay
 * in step.
 */
#include "dsp/effects/units/Follower.h"

namespace Kivo::fx {

Follower::Follower() {
    setParameters({{Param::gain, 0.0f}, {Param::attack, 0.0f}, {Param::release, 0.0f}});
    inputTap.setMode(ScopeFifo::Mode::left);
    envelopeTap.setMode(ScopeFifo::Mode::left);
}

void Follower::parameterChanged(Param name, float value) {
    // The cube gives fine control at low settings: 0.5 yields a gain of 8.
    if (name == Param::gain)
        gain = 64.0f * value * value * value;
    else
        (name == Param::attack ? attackCoefficient : releaseCoefficient) = coefficientOf(name);
}

float Follower::coefficientOf(Param time) const {
    constexpr float shortestMs = 1.0f, longestMs = 2000.0f;
    // The square does the same for short times: a setting of 0.5 is about 501 ms.
    return decayCoefficient(interpolateLinear(shortestMs, longestMs, param(time) * param(time)),
                            sampleRate);
}

void Follower::setSampleRate(float rate) {
    Effect::setSampleRate(rate);
    attackCoefficient = coefficientOf(Param::attack);
    releaseCoefficient = coefficientOf(Param::release);
}

DelayLine<> Follower::makeDelay(int samples) {
    DelayLine<> line;
    if (samples > 0)
        line.allocate(samples);
    return line;
}

DelayLine<> Follower::takeDelay(DelayLine<> line, int samples) {
    // Without an allocated line the delay falls back to 0, and `delay` then never touches the
    // line.
    delaySamples = samples > 0 && line.isAllocated() ? samples : 0;
    std::swap(delayLine, line);
    return line;
}

EffectMemoryPtr Follower::activateWith(EffectMemoryPtr memory) {
    auto unused = tapRoom::grow(taps(), std::move(memory));
    active = true;
    return unused;
}

EffectMemoryPtr Follower::releaseMemory() {
    active = false;
    tapRoom::idle(taps());
    return nullptr;
}

void Follower::process(StereoBlock block) {
    if (!active)
        return;

    std::array<float, maxSubBlock> levels;
    for (int i = 0; i < block.size(); ++i)
        levels[size_t(i)] = finiteOrZero(block.frame(i).peak() * gain);
    follow(std::span(levels).first(size_t(block.size())));
}

void Follower::restart(int numSamples) {
    // `numSamples` must not exceed `maxSubBlock`, the length of this array.
    static constexpr std::array<float, maxSubBlock> silence{};
    follow(std::span(silence).first(size_t(numSamples)));
}

void Follower::follow(std::span<const float> levels) {
    const bool showing = display;
    float followed = envelope;
    for (const float level : levels) {
        const float target = std::abs(delay(average(level)));
        // The coefficient is the share of the distance that remains: at 0.9, a step from 0 to 1
        // gives 0.1, then 0.19.
        followed = target + (followed - target) *
                                (target > followed ? attackCoefficient : releaseCoefficient);
        if (showing)
            show(level, followed);
    }
    envelope = followed;
}

float Follower::average(float level) {
    // Adds the newest level and removes the one 1024 samples old, in double so that rounding
    // errors stay tiny in a sum that is never rebuilt.
    windowSum += double(level) - std::exchange(window[windowPosition], level);
    windowPosition = (windowPosition + 1) % windowSize;
    return float(windowSum * (1.0 / windowSize));
}

float Follower::delay(float level) {
    if (delaySamples == 0)
        return level;
    const float delayed = delayLine.read(delaySamples);
    delayLine.write(level);
    return delayed;
}

void Follower::show(float level, float followed) {
    shownSums.input += level;
    shownSums.envelope += followed;
    if (++shownSums.count == displayInterval) {
        inputTap.pushPeak(1, shownSums.input / displayInterval);
        envelopeTap.pushPeak(1, shownSums.envelope / displayInterval);
        shownSums = {};
    }
}

} // namespace Kivo::fx
