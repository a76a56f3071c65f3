/// Times the oscillator views: a whole wavetable stack, a minute of stereo sample made ready for
/// the sample view, sixteen views redrawn while voices play, and the FM section's
/// first showing. Run by the benchmark on its main (message) thread.
#pragma once

namespace Kivo::bench {

struct ViewerCost {
    double wavetableStackMs = 0.0; ///< 128 frames rendered and stroked
    double minuteSampleMs = 0.0;   ///< shaped and enveloped for the view
    double sixteenViewsMs = 0.0;   ///< each view rebuilt and repainted, voices sounding
    double fmSectionMs = 0.0;      ///< built, laid out and painted once
};

ViewerCost measureViewers(int repeats);

} // namespace Kivo::bench
