/// Times building the editor panels of every unit of one effect group, as an inspector that shows
/// the whole chain builds them, laid out and painted once; an insert slot's panel on its first
/// type and on a second; and the display ticks. Run by the benchmark on its main (message) thread.
#pragma once

namespace Kivo::bench {

struct EffectPanelCost {
    int panels = 0;              ///< the units of one group, the five insert slots among them
    double buildMs = 0.0;        ///< all of them built, laid out and painted once
    double insertBuildMs = 0.0;  ///< one insert slot's panel, built on its type and laid out
    double typeChangeMs = 0.0;   ///< that panel shown another type for the first time
    double chainTickUs = 0.0;    ///< one display tick of all panels (processor time)
    double analyzerTickUs = 0.0; ///< one display tick of the analyzer's page with a signal
};

EffectPanelCost measureEffectPanels(int repeats);

} // namespace Kivo::bench
