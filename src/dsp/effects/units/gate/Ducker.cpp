#include "dsp/effects/units/gate/Ducker.h"

#include "dsp/core/Gain.h"

namespace Kivo::fx {
namespace {

constexpr float shortestRiseBeats = 0.25f;
constexpr float steepestCurve = 30.0f;
constexpr float secondsPerMinute = 60.0f;

} // namespace

void Ducker::parameterChanged(Param name, float x) {
    switch (name) {
    case Param::depth:
        envelope[0].value = envelope[3].value = 1.0f - x;
        break;
    case Param::length:
        envelope[1].beats =
            shortestRiseBeats + (envelope[2].beats - shortestRiseBeats) * clamp01(x);
        break;
    case Param::shape:
        envelope[1].curve = steepestCurve * x * std::abs(x);
        break;
    case Param::count:
        break;
    }
}

void Ducker::tick(float controlRate) {
    position = position + tempo / secondsPerMinute / controlRate;
    evaluate();
}

void Ducker::evaluate() {
    const float loopBeats = envelope[loopEnd].beats - envelope[loopStart].beats;
    float at = position;
    if (!std::isfinite(at))
        at = 0.0f;
    // A tempo far beyond any song's would otherwise take many turns of the search below.
    if (at > envelope[loopEnd].beats + loopBeats)
        at = envelope[loopStart].beats + std::fmod(at - envelope[loopStart].beats, loopBeats);

    while (at > envelope[size_t(segment)].beats) {
        if (segment == loopEnd) {
            segment = loopStart;
            at += envelope[loopStart].beats - envelope[loopEnd].beats;
        } else {
            ++segment;
        }
    }
    position = at;

    const auto& to = envelope[size_t(segment)];
    const auto& from = envelope[size_t(std::max(segment, 1) - 1)];
    const float span = to.beats - from.beats;
    const float fraction = span > 0.0f ? clamp01((at - from.beats) / span) : 1.0f;
    value = interpolateLinear(from.value, to.value, bendRamp(fraction, to.curve));
}

void Ducker::trigger() {
    position = 0.0f;
    segment = 0;
    value = envelope[0].value;
    gain = value;
}

void Ducker::process(StereoBlock block) {
    const float step = defaultGlideStep * rateFactor;
    gain.left = applyGainRamp(block.left, gain.left, step, value);
    gain.right = applyGainRamp(block.right, gain.right, step, value);
}

} // namespace Kivo::fx
