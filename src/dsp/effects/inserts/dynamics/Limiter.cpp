/*
 * Limits both channels with one shared gain, by one of two methods. update() sets the targets of
 * both from the same controls and picks the method; render() runs the picked one over the block
 * while the state of the other stands still. LookAhead moves an envelope towards held peaks and
 * divides a delayed signal by it, whereas Instant works out the decibels that each frame has to
 * lose. makeLines() prepares the delay line and the meters' room in a LimiterMemory, which
 * swapLines() exchanges with the limiter's own.
 */
#include "dsp/effects/inserts/dynamics/Limiter.h"

namespace Kivo::fx {
namespace {

constexpr float fullInputGain = 8.0f;
constexpr float fullOutputGain = 7.964938f;
constexpr float longestLookAheadSeconds = 0.1f;
constexpr float longestReleaseSeconds = 0.1f; ///< a time constant of the look-ahead mode
constexpr float automaticReleaseBelow = 0.01f;
constexpr float thresholdRangeDecibels = 20.0f;
constexpr float delayFadeSeconds = 0.02f;

/// For the controls that end at 100 of 127.
float percentage(float value) {
    return clamp01(1.27f * value);
}

float timeConstantToFactor(float samples) {
    // No samples means a factor of 0, with which a follower jumps to its target at once; it also
    // avoids the division by zero.
    return samples > 0.0f ? fastExpf(-1.0f / samples) : 0.0f;
}

} // namespace

Limiter::Limiter() {
    // Only the look-ahead's glides are registered here. The instant mode's are snapped in reset()
    // and get their sample rate in update().
    setSmoothedParameters(
        {&lookAhead.inputGain, &lookAhead.makeUp, &lookAhead.ceiling, &lookAhead.outputGain});
    setParameters({{Param::inputGain, 0.5f},
                   {Param::ceiling, 1.0f},
                   {Param::attack, 0.01f},
                   {Param::release, 2.0f / 7.0f},
                   {Param::mode, 1.0f},
                   {Param::outputGain, 0.66f}});
    reset();
}

bool Limiter::makeLines(LimiterMemory& memory) const {
    // One frame more than the longest look-ahead, since process() reads at delay + 1.
    if (!memory.line.allocate(int(longestLookAheadSeconds * sampleRate) + 1))
        return false;
    memory.meterRoom = meters.makeRoom();
    return true;
}

void Limiter::tookLines() {
    meters.show(meterRoom);
}

void Limiter::gaveBackLines() {
    meters.idle();
}

void Limiter::reset() {
    InsertEffect::reset();
    lookAhead.rest();
    for (auto* glide : instant.glides())
        glide->snap();
    meters.gain.fill(1.0f);
    meters.output.fill(0.0f);
}

void Limiter::restart(int numSamples) {
    if (active)
        meters.pushIdle(looksAhead ? lookAhead.reduction() : instant.reduction(), numSamples);
}

void Limiter::update() {
    const float ceiling = percentage(param(Param::ceiling));
    const float release = percentage(param(Param::release));
    const float attackSamples =
        percentage(param(Param::attack)) * longestLookAheadSeconds * sampleRate;
    looksAhead = param(Param::mode) < 0.5f * fromMidi(1);

    lookAhead.inputGain.target = fullInputGain * squared(param(Param::inputGain));
    lookAhead.outputGain.target = fullOutputGain * squared(param(Param::outputGain));
    // Stays at 0.01 or above, which keeps the make-up and the division by the envelope finite.
    lookAhead.ceiling.target = 0.01f + 0.99f * ceiling;
    // Once settled, a signal at the ceiling leaves at makeUp x ceiling = 1 - 0.1 x ceiling before
    // the output gain: 0.95 for a ceiling of 0.5.
    lookAhead.makeUp.target = 1.0f / lookAhead.ceiling.target - 0.1f;
    lookAhead.fadeLength = std::max(1, int(delayFadeSeconds * sampleRate));
    // A new rate may shorten a fade under way.
    lookAhead.fadeLeft = std::min(lookAhead.fadeLeft, lookAhead.fadeLength);
    // Delay and rise come from the same attack, so the envelope has gone about 63 % of the way to
    // a held peak when that peak leaves the line.
    lookAhead.aimDelay(int(attackSamples));
    lookAhead.rise = timeConstantToFactor(attackSamples);
    lookAhead.fall = timeConstantToFactor(release * longestReleaseSeconds * sampleRate);
    lookAhead.automaticRelease = param(Param::release) < automaticReleaseBelow;
    lookAhead.samplesPerMs = 0.001f * sampleRate;
    lookAhead.releaseAdaptation = 1.0f - decayCoefficient(50.0f, sampleRate);

    for (auto* glide : instant.glides())
        glide->setSampleRate(sampleRate);
    instant.inputGain.target = lookAhead.inputGain.target;
    instant.outputGain.target = lookAhead.outputGain.target;
    instant.threshold.target = thresholdRangeDecibels * (ceiling - 1.0f);
    // A time constant of 20 ms to 1 s: a release of 0.5 after percentage() gives 0.02 + 0.98 x
    // 0.25 = 0.265 s.
    instant.release.target = timeConstantToFactor((0.02f + 0.98f * squared(release)) * sampleRate);

    meters.setSampleRate(sampleRate);
}

void Limiter::render(StereoBlock block) {
    const auto run = [&](auto& limiter) {
        for (int i = 0; i < block.size(); ++i) {
            const Stereo y = limiter.process(block.frame(i));
            block.setFrame(i, y);
            meters.push(limiter.reduction(), y);
        }
    };
    looksAhead ? run(lookAhead) : run(instant);
}

void Limiter::LookAhead::rest() {
    line.clear();
    delay = wantedDelay;
    fadeLeft = 0;
    playing = false;
    sinceHeld = 0;
    held = envelope = ceiling.target;
    releaseHalfLifeMs = 0.0f;
}

void Limiter::LookAhead::aimDelay(int samples) {
    wantedDelay = samples;
    if (!playing)
        delay = samples;
}

Stereo Limiter::LookAhead::process(Stereo x) {
    playing = true;
    // One fade at a time: a look-ahead that moves on during a fade follows when it ends.
    if (fadeLeft == 0 && delay != wantedDelay) {
        fadingFrom = delay;
        delay = wantedDelay;
        fadeLeft = fadeLength;
    }
    x *= inputGain.next();
    // With the ceiling as the lowest level, quieter sound settles at the plain make-up gain.
    const float level = std::max(x.peak(), ceiling.target);
    // A higher peak takes over at once. Otherwise the held one lasts `delay` frames and then gives
    // way to the current level, even a lower one; with no delay that happens on every frame.
    if (++sinceHeld >= delay || level > held) {
        sinceHeld = 0;
        held = level;
    }
    envelope = held + (envelope - held) * (held <= envelope ? fall : rise);

    const float gain = makeUp.next() * ceiling.next() / envelope;
    // The envelope has already moved, so the new fall counts from the next frame.
    if (automaticRelease)
        adaptRelease(gain);

    line.write(x);
    Stereo delayed = line.read(delay + 1);
    if (fadeLeft > 0) {
        const float oldShare = float(fadeLeft--) / float(fadeLength);
        delayed = interpolateLinear(delayed, line.read(fadingFrom + 1), oldShare);
    }
    return outputGain.next() * gain * delayed;
}

/// The deeper the limiting, the slower it lets go: up to 650 ms at 24 dB.
void Limiter::LookAhead::adaptRelease(float gain) {
    constexpr float slowestMs = 650.1f;
    constexpr float restingMarginMs = 1.0f;
    const float depth = gain < 1.0f ? clamp01(gainToDecibels(gain) / -24.0f) : 0.0f;
    // No limiting gives 0.1 ms, 12 dB about 81 ms and 24 dB the full 650.1 ms.
    const float wantedMs = slowestMs + 4550.0f * (depth - 1.0f) / (7.0f - 6.0f * depth);

    // The half-life lengthens at once but shortens gradually, towards 1 ms above the wanted value.
    // It is at least 0.1 ms here, so the division below stays finite.
    releaseHalfLifeMs =
        wantedMs > releaseHalfLifeMs
            ? wantedMs
            : interpolateLinear(releaseHalfLifeMs, wantedMs + restingMarginMs, releaseAdaptation);
    fall = std::exp2(-1.0f / (releaseHalfLifeMs * samplesPerMs));
}

Stereo Limiter::Instant::process(Stereo x) {
    // Lets a sample at the threshold leave 0.1 dB below 1 when the output gain is 1.
    constexpr float headroom = 1.0115795f; ///< 0.1 dB
    constexpr float inaudibleDecibels = -1e-7f;

    if (threshold.next() != appliedThreshold) {
        appliedThreshold = threshold.current;
        thresholdGain = decibelsToGain(appliedThreshold);
    }

    x *= inputGain.next();
    const float peak = x.peak();
    // The comparison also keeps silence away from the logarithm, as thresholdGain is above 0.
    const float needed = peak > thresholdGain ? appliedThreshold - gainToDecibels(peak) : 0.0f;
    // The gain drops at once and only its recovery takes time: from -6 dB, a need of -8 gives -8
    // immediately, while a need of 0 with a release of 0.999 gives -5.994.
    gainDecibels = std::min(needed, needed + (gainDecibels - needed) * release.next());
    gain = gainDecibels < inaudibleDecibels ? decibelsToGain(gainDecibels) : 1.0f;

    // The output control sets how much of the level that the threshold took is given back.
    const float makeUp =
        interpolateLinear(1.0f, 1.0f / (thresholdGain * headroom), outputGain.next());
    return makeUp * gain * x;
}

} // namespace Kivo::fx
