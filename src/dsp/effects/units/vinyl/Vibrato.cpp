/*
 * Delays a stereo signal by a slowly swinging amount, which bends its pitch. Per sample it glides
 * the depths, advances a sine, derives a smoothed delay from both, reads between two stored
 * samples and then writes the new one. Slots 1 to wrapAt form the ring, and slot 0 repeats the
 * last of them.
 */
#include "dsp/effects/units/vinyl/Vibrato.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo::DSP::FX {
namespace {

constexpr float guard = 1e-19f;
constexpr float firstGlide = 0.00011f, secondGlide = 0.01f, delayGlide = 0.01f;
/// Two short of the wrap, so that the interpolation never reads before the line.
constexpr float longestDelay = float(CVibrato::wrapAt - 2);

} // namespace

void CVibrato::setLines(std::span<float> leftLine, std::span<float> rightLine) {
    left = leftLine;
    right = rightLine;
    write = 1;
}

void CVibrato::clear() {
    std::ranges::fill(left, 0.0f);
    std::ranges::fill(right, 0.0f);
    write = 1;
    delay = 0.0f;
    sine = 0.0f;
    cosine = 1.0f;
}

Stereo CVibrato::processSample(Stereo x) {
    // Missing or short lines let the input through undelayed.
    if (left.size() < size_t(lineLength) || right.size() < size_t(lineLength))
        return x;
    for (int step = 0; step < 2; ++step)
        depth1.current += (depth1.target - depth1.current) * firstGlide + guard;
    depth2.current += (depth2.target - depth2.current) * secondGlide + guard;

    cosine -= sine * k;
    // Uses the cosine just updated; with the old one the swing would grow over time.
    sine += cosine * k;
    // The sine plus 1 spans 0 to 2, so depths of 1 and 100 sweep from 0 to 200 samples.
    delay += ((sine + 1.0f) * depth1.current * depth2.current - delay) * delayGlide + guard;
    delay = limit(delay, 0.0f, longestDelay);

    float at = float(write) - delay;
    // Keeps whole at 1 or more, so whole - 1 is a valid slot. Write 1 with a delay of 0.5 reads at
    // 65535.5.
    if (at < 1.0f)
        at += float(wrapAt);
    const auto whole = size_t(at);
    const float fraction = at - std::trunc(at);
    const Stereo out{interpolateLinear(left[whole - 1], left[whole], fraction),
                     interpolateLinear(right[whole - 1], right[whole], fraction)};

    left[size_t(write)] = x.left;
    right[size_t(write)] = x.right;
    if (write >= wrapAt) {
        // A read at slot 1 needs its predecessor, the sample just put in the last slot.
        left[0] = x.left;
        right[0] = x.right;
        write = 1;
    } else {
        ++write;
    }
    return out;
}

} // namespace Kivo::DSP::FX
