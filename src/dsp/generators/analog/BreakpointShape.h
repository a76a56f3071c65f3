/// A waveform drawn as straight lines, which can morph between two drawings. Any thread.
#pragma once

#include "dsp/core/Maths.h"

#include <algorithm>
#include <array>
#include <span>

namespace Kivo {

class BreakpointShape {
public:
    /// A value at the two ends of the morph.
    struct Morphing {
        constexpr Morphing(float both) : from(both), to(both) {}
        constexpr Morphing(float from, float to) : from(from), to(to) {}
        constexpr float at(float morph) const { return interpolateLinear(from, to, morph); }

        float from, to;
    };

    /// It begins where the segment before it ends; the last one ends at phase 1.
    struct Segment {
        Morphing startLevel, endLevel, endPhase;
    };

    /// A segment at one setting of the morph.
    struct Line {
        int segment = 0;
        float startLevel = 0.0f, endLevel = 0.0f;
        float endPhase = 1.0f;
        float slope = 0.0f; ///< level per cycle

        /// Beyond its ends the line simply goes on.
        float levelAt(double phase) const { return endLevel + slope * float(phase - endPhase); }
    };

    BreakpointShape() = default;
    explicit BreakpointShape(std::span<const Segment> segments);

    Line line(int segment, float morph) const;
    Line lineAt(double phase, float morph) const;

    /// What to add to the waveform at a morph of 0..1.
    float dcCorrection(float morph) const { return dcTable[size_t(morph * (dcSteps - 0.01f))]; }

private:
    static constexpr int dcSteps = 128;

    std::span<const Segment> segments;
    std::array<float, dcSteps> dcTable{};
};

} // namespace Kivo
