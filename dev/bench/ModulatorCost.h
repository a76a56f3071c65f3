/// Times the layer's modulator displays on the benchmark's main (message) thread, over a
/// processor whose 16 layers sound a held chord: one LFO picture rebuilt after a change, one
/// 128-point envelope's path rebuilt, and one 60 Hz step of the live values of a layer's LFO,
/// step and envelope sections; and one move of the LFO display's dot drawn again.
#pragma once

namespace Kivo::bench {

struct ModulatorCost {
    double lfoPictureUs = 0.0;   ///< the curve of an LFO display, run through the LFO module
    double envelopePathUs = 0.0; ///< 128 bent points read and drawn into a path
    double liveStepUs = 0.0;     ///< processor time of both sections' live values
    double lfoDotUs = 0.0;       ///< processor time of drawing one move of the LFO's dot
    double lfoDotAt200Us = 0.0;  ///< the same at 200 %
};

ModulatorCost measureModulatorDisplays(int repeats);

} // namespace Kivo::bench
