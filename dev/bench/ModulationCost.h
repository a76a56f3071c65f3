/// Times the editor's modulation manager over thousands of registered dials: showing every ring
/// afresh after the modulation rows changed, and one tick of live values. Run by the benchmark on
/// its main (message) thread.
#pragma once

namespace Kivo::bench {

struct ModulationCost {
    double updateTargetsMs = 0.0; ///< every dial's ring, after a change of modulation rows
    double liveValuesUs = 0.0;    ///< one 60 Hz tick of live values, all dials on the page
};

/// The mean over `repeats` runs, with `count` dials on one page and a sixth of them modulated.
ModulationCost measureModulationTargets(int count, int repeats);

} // namespace Kivo::bench
