/// Times the import of audio files into user sample sets, the update of an edited set for its
/// oscillator, the export of a set as a bank and the import of a wavetable. Run by the benchmark
/// on its main (message) thread, in its own home.
#pragma once

namespace Kivo::bench {

struct ImportCost {
    /// Processor time per second of imported audio, as a share of one core.
    double plainShare = 0.0, slicedShare = 0.0, loopedShare = 0.0, pitchedShare = 0.0;
    double update16Ms = 0.0, update128Ms = 0.0; ///< decoding the set for the oscillator
    double exportShare = 0.0;                   ///< per second of exported audio
    double wavetableMs = 0.0;
};

ImportCost measureImports(int repeats);

} // namespace Kivo::bench
