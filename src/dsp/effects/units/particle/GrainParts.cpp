/*
 * Splits a signal into low and high outputs with a two-pole filter, and wavers a stereo signal
 * through two modulated feedback delay lines. Both keep state from sample to sample. The chorus
 * passes its input straight through until its lines have been sized.
 */
#include "dsp/effects/units/particle/GrainParts.h"

#include "dsp/core/stages/OnePole.h"

#include <algorithm>

namespace Kivo::fx {
namespace {

constexpr float motionSeconds = 0.01f; ///< the chorus line's length
constexpr float chorusCornerHz = 8000.0f;
constexpr float highestCycles = 0.49f; ///< keeps the tuning below the Nyquist frequency

} // namespace

void TrapezoidalFilter::tune(float cycles, float resonance) {
    // The tangent runs to infinity at 0.5 cycles, hence the limit. Resonance is a divisor and has
    // to be above zero; 0.1 gives a damping of 10.
    const float g = tanApprox(pi * limit(cycles, 0.0f, highestCycles));
    damping = 1.0f / resonance;
    a1 = 1.0f / (1.0f + g * (g + damping));
    a2 = g * a1;
    a3 = g * a2;
}

TrapezoidalFilter::Outputs TrapezoidalFilter::process(float x) {
    const float v3 = x - state2;
    const float v1 = a1 * state1 + a2 * v3;
    const float v2 = state2 + a2 * state1 + a3 * v3;
    state1 = 2.0f * v1 - state1;
    state2 = 2.0f * v2 - state2;
    return {.low = v2, .high = x - damping * v1 - v2};
}

void MotionChorus::setup(float sampleRate) {
    rate = sampleRate;
    smoothing = poleForCorner(chorusCornerHz, sampleRate);
    const auto length = size_t(std::max(2, int(motionSeconds * sampleRate)));
    for (auto* line : {&left, &right}) {
        line->data.assign(length, 0.0f);
        line->write = 0;
        line->smoothed = 0.0f;
    }
    left.phase = 0.0;
    right.phase = 0.5;
}

void MotionChorus::release() {
    left.data.clear();
    right.data.clear();
}

void MotionChorus::clear() {
    for (auto* line : {&left, &right}) {
        std::ranges::fill(line->data, 0.0f);
        line->smoothed = 0.0f;
    }
}

void MotionChorus::set(float motion) {
    shortestMs = 0.0f;
    longestMs = 4.0f * motion + 1.0f;
    feedback = 0.4f * motion + 0.5f;
    depth = 0.75f * motion;
    lfoHz = 0.25f * motion + 0.05f;
    // Replaces the half cycle from setup: at motion 0 both lines swing together, at 1 they are
    // half a cycle apart.
    right.phase = wrapCycles(left.phase + 0.5 * double(motion));
}

float MotionChorus::processLine(Line& line, float x) {
    line.phase = wrapCycles(line.phase + double(lfoHz / rate));
    const float angle = twoPi * float(line.phase) - pi;
    const float delayMs =
        std::sin(angle) * (longestMs - shortestMs) * depth + longestMs + shortestMs;
    const int length = int(line.data.size());
    // The factor turns milliseconds into samples and halves them. Motion 1 swings 5 ms by 3.75, so
    // the delay runs from 0.625 to 4.375 ms, inside the 10 ms line; motion 0 stands still at 0.5
    // ms.
    const float delay = limit(0.0005f * rate * delayMs, 0.0f, float(length - 2));

    float at = float(line.write) - delay;
    if (at < 0.0f)
        at += float(length);
    const int whole = std::min(int(at), length - 1);
    const float read = interpolateLinear(
        line.data[size_t(whole)], line.data[size_t((whole + 1) % length)], at - float(whole));
    // The loop takes the value before the low-pass, and its gain of 0.5 to 0.9 lets it die away.
    line.data[size_t(line.write)] = feedback * read + x;
    line.write = (line.write + 1) % length;
    return line.smoothed = read + (line.smoothed - read) * smoothing;
}

Stereo MotionChorus::process(Stereo x) {
    if (left.data.empty())
        return x;
    return {processLine(left, x.left), processLine(right, x.right)};
}

} // namespace Kivo::fx
