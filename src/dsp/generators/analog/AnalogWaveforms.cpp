/*
 * Keeps the analog waveforms in a constant table and finds them by name. Those drawn with
 * breakpoints refer to segment arrays that live as long as the program, so a shape can view them
 * without a copy.
 */
#include "dsp/generators/analog/AnalogWaveforms.h"

#include "base/text/Text.h"

namespace Kivo {
namespace {

using Segment = BreakpointShape::Segment;
using enum AnalogWaveform::Kind;

constexpr float high = 0.5f, low = -0.5f;

constexpr Segment triangle[] = {{high, low, 0.5f}, {low, high, 1.0f}};
constexpr Segment saw[] = {{high, low, 1.0f}};
constexpr Segment square[] = {{high, high, 0.5f}, {low, low, 1.0f}};
constexpr Segment pulse[] = {{high, high, {0.01f, 0.99f}}, {low, low, 1.0f}};
constexpr Segment triangleToSaw[] = {{high, low, {0.5f, 0.999f}}, {low, high, 1.0f}};
// At morph 0 the second segment has no width, which leaves a plain saw.
constexpr Segment sawToSquare[] = {{{high, low}, low, {1.0f, 0.5f}}, {high, high, 1.0f}};

constexpr AnalogWaveform waveforms[] = {
    {"NOISE_WHITE", whiteNoise},
    {"NOISE_BLUE", heldNoise},
    {"BASIC_SINE", sine},
    {"BASIC_TRI", breakpoints, triangle, 0.25f, true},
    {"BASIC_SAW", breakpoints, saw, 0.0f, true},
    {"BASIC_SQR", breakpoints, square, 0.0f, true},
    {"PWM_PULSE", breakpoints, pulse, 0.0f, true},
    {"MORPH_TRISAW", breakpoints, triangleToSaw, 0.25f, false},
    {"MORPH_SAWSQR", breakpoints, sawToSquare, 0.0f, true},
    {"POLYGONAL", polygon},
};

} // namespace

std::span<const AnalogWaveform> getAnalogWaveforms() {
    return waveforms;
}

const AnalogWaveform& findAnalogWaveform(std::string_view name) {
    // Static, because a reference to it is returned.
    static constexpr AnalogWaveform none;
    for (const AnalogWaveform& waveform : waveforms)
        if (equalsIgnoringCase(waveform.name, name))
            return waveform;
    return none;
}

} // namespace Kivo
