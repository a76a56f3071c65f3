/// The pictures of an oscillator's sound, rendered by private instances of the engine's own
/// generators and stages with the slot's settings, at 44.1 kHz and without an engine. For the
/// message thread; each call renders afresh.
#pragma once

#include "dsp/generators/OscillatorGenerators.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

namespace OSHelpers::OSC {

/// What a playing voice adds to a virtual-analog picture.
struct VirtualAnalogLive {
    /// Its pitch (negative: the preview's own note), drive and modulation.
    Kivo::Generator_VirtualAnalog::Controls controls;
    float polygonPhase = 0.0f;
};

/// The left and, for the polygon, the right channel of the preview window; empty for a waveform
/// that the generator does not know.
std::vector<std::vector<float>>
renderVirtualAnalogPreview(const OSC_PRESET& record, std::string_view waveform,
                           const std::optional<VirtualAnalogLive>& live);

/// The FM oscillator's window, or with `soloOperator` that operator's waveform alone.
std::vector<float> renderFmPreview(const Kivo::FMPreset& fm, const OSC_PRESET& record,
                                   const std::optional<Kivo::FMGenerator::Controls>& live,
                                   std::optional<int> soloOperator);

/// The settings of a wavetable picture: the knobs, or the voice's controls when one plays.
Kivo::WavetableGenerator::Controls wavetableControls(const OSC_PRESET& record);

/// The wavetable shapes its voice after level and pan: the gain of the louder side that its
/// asymmetry and fold see, or 1 when they are off and the level changes only the size.
float wavetableShapingGain(const Kivo::WavetableGenerator::Controls& controls);

/// Renders the pictures of one wavetable with a single generator, which shares the slot's table.
class WavetablePreview {
public:
    WavetablePreview();

    /// One 128-sample cycle at a position 0..1; empty without a table.
    std::vector<float> renderCycle(const Kivo::WavetablePreset::Ptr& table,
                                   const Kivo::WavetableGenerator::Controls& controls,
                                   float position);
    /// The preview window at a position, a few cycles long.
    std::vector<float> renderWindow(const Kivo::WavetablePreset::Ptr& table,
                                    const Kivo::WavetableGenerator::Controls& controls,
                                    float position);

private:
    std::vector<float> render(const Kivo::WavetablePreset::Ptr& table,
                              Kivo::WavetableGenerator::Controls controls, float position,
                              float note, int preRoll, int length);

    std::unique_ptr<Kivo::WavetableGenerator> generator;
};

/// A zone's audio as it sounds after the slot's drive and post stage, one channel per channel.
juce::AudioBuffer<float> shapeZone(const Kivo::Zone& zone, const OSC_PRESET& record);

} // namespace OSHelpers::OSC
