/// What oscillators are called on screen: the words for their types, the built-in waveforms and
/// the labels that headers, buttons and routing cards show. Any thread but the audio thread.
#pragma once

#include "model/preset/Preset.h"

#include <span>

namespace OSHelpers::OSC {

/// The words of one oscillator type.
struct TypeWords {
    const char* abbreviation; ///< as labels show it: "OSC", "SMP" ...
    const char* iconKey;      ///< the icon is "osc/" and this
};

/// Empty words for a type outside the eight.
TypeWords getTypeWords(int type);

/// The abbreviation of the record's type.
juce::String getTypeName(const OSC_PRESET& record);

/// The slot's number and its type's abbreviation.
juce::String getOscillatorName(const OS_PRESET& image, int slot);

/// The slot's number and what it plays: a waveform's name, a sample's or a wavetable's, or the
/// type's abbreviation when the source names no more than a folder. Empty for a waveform that
/// is not built in and for a type outside the eight.
juce::String getDisplayName(const OS_PRESET& image, int slot);

/// One of the virtual-analog generator's waveforms.
struct Waveform {
    const char* id; ///< what follows "OSC/" in a source name
    const char* displayName;
};

/// In the generator's order.
std::span<const Waveform> getWaveforms();

/// A section of the waveform drop-down: a heading and the display names of its items.
struct WaveformSection {
    const char* heading;
    std::span<const char* const> items;
};

/// In the order of the drop-down, which is not that of the generator.
std::span<const WaveformSection> getWaveformMenu();

} // namespace OSHelpers::OSC
