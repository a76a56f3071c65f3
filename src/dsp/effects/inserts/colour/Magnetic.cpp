#include "dsp/effects/inserts/colour/Magnetic.h"

namespace Kivo::fx {
namespace {

constexpr float longestDelaySeconds = 0.03f;
constexpr float wowShare = 0.9f; ///< of that delay; the flutter has the rest

constexpr float shortestStretch = 1024.0f; ///< samples
constexpr float stretchRangeSeconds = 0.3f;
constexpr float shortestSmoothingMs = 10.0f;

/// 1 on each side whose stretch drops out. It is a hash (Robert Jenkins') and not a random draw, so
/// that changing the stretches' length scales the pattern instead of replacing it.
Stereo dropoutsOf(uint32_t stretch) {
    uint32_t a = stretch;
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    return {float((a ^ (a >> 16)) >> 15 & 1), float(~a >> 19 & 1)};
}

} // namespace

float Magnetic::Waver::next() {
    oscillator.advance();
    return depth.next() * 0.5f * (1.0f + oscillator.lag);
}

void Magnetic::Waver::rewind() {
    oscillator.lead = 0.0f;
    oscillator.lag = -1.0f;
    depth.snap();
}

Magnetic::Magnetic() {
    setSmoothedParameters({&wow.depth, &flutter.depth});
    setParameters({{Param::stereo, 1.0f},
                   {Param::drops, 0.5f},
                   {Param::dropSmoothing, 1.0f},
                   {Param::dropDepth, 0.25f},
                   {Param::wow, 0.5f},
                   {Param::wowDepth, 0.5f},
                   {Param::flutter, 0.5f},
                   {Param::flutterDepth, 0.0f}});
}

bool Magnetic::makeLines(DelayLine<Stereo>& line) const {
    return line.allocate(getTailSamples() + 1);
}

int Magnetic::getTailSamples() const {
    return int(longestDelaySeconds * sampleRate);
}

void Magnetic::restart(int) {
    catchUp();
    wow.rewind();
    flutter.rewind();
}

void Magnetic::update() {
    // The divisors are seconds per radian: 0.16 to 1.6 Hz, and 1.8 to 14.5 Hz.
    wow.oscillator.step = 1.0f / (sampleRate * (1.0f - 0.9f * param(Param::wow)));
    flutter.oscillator.step = 1.0f / (sampleRate * (0.09f - 0.079f * param(Param::flutter)));
    wow.depth.target = wowShare * param(Param::wowDepth);
    flutter.depth.target = (1.0f - wowShare) * param(Param::flutterDepth);

    const auto stretchAt = [&](float share) {
        return uint32_t(rateFactor * shortestStretch) +
               uint32_t(sampleRate * stretchRangeSeconds * share);
    };
    const float drops = clamp01(param(Param::drops));
    const uint32_t length = stretchAt(1.0f - drops);
    tapePosition = uint32_t(uint64_t(tapePosition) * length / stretchLength);
    stretchLength = length;

    // The denser the dropouts, the more they can be smeared.
    const float longestSmoothingMs = 2000.0f * float(stretchAt(drops)) / sampleRate;
    dropout.pole = decayCoefficient(
        std::max(shortestSmoothingMs, param(Param::dropSmoothing) * longestSmoothingMs),
        sampleRate);
}

void Magnetic::render(StereoBlock block) {
    const float longestDelay = longestDelaySeconds * sampleRate;
    const float dropDepth = std::sqrt(clamp01(param(Param::dropDepth)));
    const bool stereo = param(Param::stereo) > 0.5f;

    for (int i = 0; i < block.size(); ++i) {
        const float delay = longestDelay * clamp01(wow.next() + flutter.next());
        const Stereo wavering = tape.process(block.frame(i), delay);

        const Stereo dip = dropout.lowPass(dropoutsOf(++tapePosition / stretchLength));
        block.setFrame(i, wavering * (1.0f - dropDepth * (stereo ? dip : Stereo(dip.left))));
    }
}

} // namespace Kivo::fx
