/*
 * Turns the tempo into a repeating dip in level. Parameter changes reshape a four-point envelope,
 * each tick moves the play position on by the beats that have passed and reads the envelope there,
 * and each block glides its two channel gains towards the value that the last tick left. A trigger
 * rewinds position, segment and gains together.
 */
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
        // Both ends of the loop take the same value, so that the wrap from the last point to the
        // first makes no step.
        envelope[0].value = envelope[3].value = 1.0f - x;
        break;
    case Param::length:
        envelope[1].beats =
            shortestRiseBeats + (envelope[2].beats.get() - shortestRiseBeats) * clamp01(x);
        break;
    case Param::shape:
        // The signed square keeps the direction and is finer near the middle: 0.5 gives 7.5, -1
        // gives -30.
        envelope[1].curve = steepestCurve * x * std::abs(x);
        break;
    case Param::count:
        break;
    }
}

std::array<Ducker::Point, 4> Ducker::points() const {
    std::array<Point, 4> shape{};
    for (size_t k = 0; k < shape.size(); ++k)
        shape[k] = {envelope[k].beats, envelope[k].value, envelope[k].curve};
    return shape;
}

void Ducker::tick(float controlRate) {
    position = position + tempo / secondsPerMinute / controlRate;
    evaluate();
}

void Ducker::evaluate() {
    const auto shape = points();
    const float loopBeats = shape[loopEnd].beats - shape[loopStart].beats;
    float at = position;
    if (!std::isfinite(at))
        at = 0.0f;
    // A tempo far beyond any song's would otherwise take many turns of the search below.
    if (at > shape[loopEnd].beats + loopBeats)
        at = shape[loopStart].beats + std::fmod(at - shape[loopStart].beats, loopBeats);

    // The search goes on from the last segment. At 1.02 beats in segment 3 it wraps to 0.02, then
    // steps on to segment 1.
    while (at > shape[size_t(segment)].beats) {
        if (segment == loopEnd) {
            segment = loopStart;
            at += shape[loopStart].beats - shape[loopEnd].beats;
        } else {
            ++segment;
        }
    }
    position = at;

    const auto& to = shape[size_t(segment)];
    const auto& from = shape[size_t(std::max(segment, 1) - 1)];
    const float span = to.beats - from.beats;
    // Segment 0 has no point before it, so its span is 0 and the point's own value is taken.
    const float fraction = span > 0.0f ? clamp01((at - from.beats) / span) : 1.0f;
    value = interpolateLinear(from.value, to.value, bendRamp(fraction, to.curve));
}

void Ducker::trigger() {
    position = 0.0f;
    segment = 0;
    value = envelope[0].value.get();
    gain = value;
}

void Ducker::process(StereoBlock block) {
    const float step = defaultGlideStep * rateFactor;
    gain.left = applyGainRamp(block.left, gain.left, step, value);
    gain.right = applyGainRamp(block.right, gain.right, step, value);
}

} // namespace Kivo::fx
