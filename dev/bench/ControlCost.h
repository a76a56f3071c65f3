/// Times what opening an editor costs before anything paints: building its dials by the thousand
/// and binding them to fields. Run by the benchmark on its main (message) thread.
#pragma once

namespace Kivo::bench {

struct DialCost {
    double builtMs = 0.0;         ///< constructing the dials
    double builtAndBoundMs = 0.0; ///< constructing them and binding each to a field
};

/// The mean over `repeats` runs of `count` dials.
DialCost measureDials(int count, int repeats);

} // namespace Kivo::bench
