/// The ten waveforms of the virtual-analog oscillator. Any thread.
#pragma once

#include "dsp/generators/analog/BreakpointShape.h"

#include <string_view>

namespace Kivo {

struct AnalogWaveform {
    enum class Kind { silence, whiteNoise, heldNoise, sine, breakpoints, polygon };

    std::string_view name; ///< as presets store it
    Kind kind = Kind::silence;

    // For breakpoints only.
    std::span<const BreakpointShape::Segment> segments = {};
    float phaseOffset = 0.0f; ///< cycles; lets a triangle begin at a zero crossing
    bool syncable = false;
};

/// In the order of the editor's menu.
std::span<const AnalogWaveform> getAnalogWaveforms();

/// Ignores case. A name that is unknown gives silence.
const AnalogWaveform& findAnalogWaveform(std::string_view name);

} // namespace Kivo
