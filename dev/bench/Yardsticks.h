/// Other synthesizers, measured in the same run as ours when they are installed. Called on the
/// benchmark's main thread.
#pragma once

#include <optional>

namespace Kivo::bench {

/// The share of a core that the default sound of ZynAddSubFX's VST2 plug-in takes for 32 held
/// notes, through the same host as ours.
std::optional<double> zynAddSubFxShare(double seconds);

/// The share of a core that FluidSynth takes for each voice of a sustained General MIDI organ,
/// rendering a file with its reverb and chorus off; the cost of rendering silence is taken off.
std::optional<double> fluidSynthShareEachVoice(double seconds, int voices);

} // namespace Kivo::bench
