/// Times the shared small displays: the overview card's timer step beside the librarian with
/// sixteen layers sounding, the curve editor's table and paint, and the impulse waveform's
/// outline. Run by the benchmark on its main (message) thread.
#pragma once

namespace Kivo::bench {

struct DisplayCost {
    double overviewLayersStepUs = 0.0;    ///< one timer step of the "Layers" tab
    double overviewModifiersStepUs = 0.0; ///< one timer step of the "Modifiers" tab
    double curvePointsUs = 0.0;           ///< 64 points given to the curve editor, table rendered
    double curvePaintUs = 0.0;            ///< one paint of the curve editor, hovered
    double waveformDataMs = 0.0;          ///< a 3 s stereo impulse given to the waveform display
    double waveformPaintUs = 0.0;         ///< one paint of it
};

DisplayCost measureDisplays(int repeats);

} // namespace Kivo::bench
