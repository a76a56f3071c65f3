/*
 * Turns segments into straight lines at a given morph, and works out beforehand a small offset
 * against the mean level for each step of the morph. The segments are only viewed, so their array
 * must outlive the shape.
 */
#include "dsp/generators/analog/BreakpointShape.h"

namespace Kivo {

BreakpointShape::BreakpointShape(std::span<const Segment> segments) : segments(segments) {
    // The oscillator's own leak removes nearly all of the mean; this takes the rest.
    constexpr float shareOfMean = 1.0f / 64.0f;
    constexpr int numProbes = 128;

    for (int step = 0; step < dcSteps; ++step) {
        float sum = 0.0f;
        for (int probe = 0; probe < numProbes; ++probe) {
            const double phase = double(probe) / numProbes;
            sum += lineAt(phase, float(step) / dcSteps).levelAt(phase);
        }
        // A mean of 0.32 gives a correction of -0.005.
        dcTable[size_t(step)] = -shareOfMean * sum / numProbes;
    }
}

BreakpointShape::Line BreakpointShape::line(int segment, float morph) const {
    const Segment& own = segments[size_t(segment)];
    const float startPhase = segment == 0 ? 0.0f : segments[size_t(segment - 1)].endPhase.at(morph);

    Line result{.segment = segment,
                .startLevel = own.startLevel.at(morph),
                .endLevel = own.endLevel.at(morph),
                .endPhase = std::min(1.0f, own.endPhase.at(morph))};
    // A segment without width keeps a slope of 0 instead of dividing by zero.
    if (result.endPhase > startPhase)
        result.slope = (result.endLevel - result.startLevel) / (result.endPhase - startPhase);
    return result;
}

BreakpointShape::Line BreakpointShape::lineAt(double phase, float morph) const {
    Line found = line(0, morph);
    // A phase right on a corner belongs to the earlier segment. Stopping at an end of 1 keeps the
    // search from running past the last segment.
    while (found.endPhase < phase && found.endPhase < 1.0f)
        found = line(found.segment + 1, morph);
    return found;
}

} // namespace Kivo
