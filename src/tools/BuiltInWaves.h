/// The sample names of the virtual-analog waveforms ("OSC/BASIC_SAW" ...), by which the content
/// tools tell a built-in waveform from a sample. Any thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// In the order of the generator's table; made once, on first use.
const juce::StringArray& builtInWaveNames();

} // namespace Kivo
