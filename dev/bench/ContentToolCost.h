/// Times the content tools on the linked processor: the preset runner over a pack (load, process,
/// save), the error check's render of one preset, and the extraction of sample banks. Run by the
/// benchmark on its main thread, in its own home.
#pragma once

namespace Kivo::bench {

struct ContentToolCost {
    double presetsPerSecond = 0.0; ///< through the runner, each loaded, processed and saved
    double renderSeconds = 0.0;    ///< the check's minute of one preset, wall-clock time
    double banksPerSecond = 0.0;   ///< each of four stereo zones of a second
};

/// `presets` in the pack, `banks` to extract.
ContentToolCost measureContentTools(int presets, int banks);

} // namespace Kivo::bench
