/// Times the sample editor's page: its first opening over the layers page, a rebuild of its list
/// of sets, and one zone edit announced through the binder with the editor open and with it never
/// opened. Run by the benchmark on its main (message) thread, in its own home.
#pragma once

namespace Kivo::bench {

struct SampleSetCost {
    double firstOpeningMs = 0.0; ///< made, laid out and painted once
    double treeRebuildMs = 0.0;  ///< over 200 sets
    double editOpenUs = 0.0, editClosedUs = 0.0;
};

SampleSetCost measureSampleSetPage(int repeats);

} // namespace Kivo::bench
