/// Times the pictures of the effect panels at the inspector's size: building a curve and painting
/// it. Run by the benchmark on its main (message) thread.
#pragma once

#include <string>
#include <vector>

namespace Kivo::bench {

struct VisualizerCost {
    double eqRebuildUs = 0.0;     ///< an equaliser band's two curve paths built afresh
    double eqPaintUs = 0.0;       ///< one paint of the equaliser band's picture
    double boostResponseUs = 0.0; ///< the band boost's response measured afresh
    struct Paint {
        std::string picture;
        double us = 0.0;
    };
    /// One paint of each of the other pictures, playing.
    std::vector<Paint> paints;
};

VisualizerCost measureVisualizers(int repeats);

} // namespace Kivo::bench
