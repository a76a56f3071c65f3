/// A click detector for rendered audio: short bursts of energy above a corner frequency that stand
/// out from the windows around them, or from the same stretch of a reference render. Test code.
#pragma once

#include "support/Audio.h"

namespace Kivo::test {

struct ClickSettings {
    double cornerHertz = 10000.0;      ///< the detector listens above this
    double windowSeconds = 0.001;      ///< one reading per window
    double neighbourSeconds = 0.02;    ///< on each side of a window, its reference
    double guardSeconds = 0.002;       ///< left out on each side, for the ringing of a click
    double levelFloorDecibels = -80.0; ///< below the local level, nothing counts
    double absoluteFloor = 1e-5;       ///< RMS of the high band: -100 dBFS is never heard
};

struct ClickReading {
    double decibels = -1e9; ///< high-band level of the window over its reference
    double seconds = 0.0;   ///< where the window starts
};

/// The signal above the corner frequency, through a fourth-order Butterworth high-pass.
Signal highBand(Samples signal, double rate, double cornerHertz);

/// The worst window between two times: its high band against the loudest window before and after
/// it. A smooth change of level or colour, and the sound's own edges, stay within what is around
/// them; a click stands above it.
ClickReading worstClick(Samples signal, double rate, double from = 0.0, double to = 1e9,
                        const ClickSettings& settings = {});

/// The worst window of a signal against the same window of a reference render, or of the louder
/// of two references: what a change added above the corner, such as the zipper of a stepped
/// parameter.
ClickReading worstExcess(Samples signal, Samples reference, Samples otherReference, double rate,
                         double from = 0.0, double to = 1e9, const ClickSettings& settings = {});

/// The largest drop of the peak level within a millisecond, against the peak of the 25 ms before,
/// in dB: 0 dB is a cut to silence, a fade of 3 ms reads about -11 dB. Where the sound before the
/// drop repeats, as a held chord does, and stays the same sound through it, the drop is measured
/// again on its gain against its own last period, and the gentler reading counts: so a fade that
/// begins on the crest of a beating chord, whose peaks fall with the waveform, is told from a cut,
/// which drops the gain at once. Quieter than the floor nothing counts.
struct FallSettings {
    double windowSeconds = 0.001;
    double memorySeconds = 0.025;  ///< before and after: longer than the period of a low note
    double floorDecibels = -60.0;  ///< dBFS
    double gainSeconds = 0.001;    ///< each reading of the gain
    double templateSeconds = 0.01; ///< what the period is found in
    double shortestPeriodSeconds = 0.002; ///< a dark sound matches itself at shorter lags anyway
    double periodicCorrelation = 0.97;    ///< below, the sound does not repeat
    double reliableShare = 0.02;   ///< of the sound's power, below which a reference reads nothing
    double unexplainedShare = 0.2; ///< of a reading's power, beyond which the gain means nothing
};
ClickReading steepestFall(Samples signal, double rate, double from = 0.0, double to = 1e9,
                          const FallSettings& settings = {});

} // namespace Kivo::test
