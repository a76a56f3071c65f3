/// Times the shared small displays: the overview card's timer step beside the librarian with
/// sixteen layers sounding, the curve editor's table and paint, and the impulse waveform's
/// outline. Run by the benchmark on its main (message) thread.
#pragma once

namespace Kivo::bench {

struct DisplayCost {
    double overviewLayersStepUs = 0.0;    ///< the "Layers" tab's strips placed and re-read
    double overviewModifiersStepUs = 0.0; ///< both modifier cards' readouts re-read, voices too
    double overviewMetersStepUs = 0.0;    ///< the strips' meters and activity, on a display
    double curvePointsUs = 0.0;           ///< 64 points given to the curve editor, table rendered
    double curvePaintUs = 0.0;            ///< one paint of the curve editor
    double waveformDataMs = 0.0;          ///< a 3 s stereo impulse given to the waveform display
    double waveformPaintUs = 0.0;         ///< one paint of it
};

DisplayCost measureDisplays(int repeats);

} // namespace Kivo::bench
