/// Times building the editor panels of every unit of one effect group, as an inspector that shows
/// the whole chain builds them, laid out and painted once. Run by the benchmark on its main
/// (message) thread.
#pragma once

namespace Kivo::bench {

struct EffectPanelCost {
    int panels = 0;       ///< the units that have a panel
    double buildMs = 0.0; ///< all of them built, laid out and painted once
};

EffectPanelCost measureEffectPanels(int repeats);

} // namespace Kivo::bench
