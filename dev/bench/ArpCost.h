/// Times the arpeggiator page on the benchmark's main (message) thread, over a processor whose 16
/// layers arpeggiate a held chord: switching to the page, one 60 Hz step of its play positions,
/// painting the view of a step grid of 256 steps at 200 %, loading an arpeggiator preset file,
/// storing a sequence of 1024 notes, and painting a sequencer grid that shows them at 200 %:
/// after every note changed, with nothing changed, scrolled, and where a step of the playhead
/// changes it.
#pragma once

namespace Kivo::bench {

struct ArpCost {
    double switchMs = 0.0;         ///< showing the page, from another
    double positionStepUs = 0.0;   ///< processor time of one step of the play positions
    double gridPaintMs = 0.0;      ///< the grid's view at a scale of 2
    double presetLoadMs = 0.0;     ///< a ".lap" file into a layer, with the page's refresh
    double storeNotesUs = 0.0;     ///< processor time of writing 1024 notes into the sequence
    double seqPaintMs = 0.0;       ///< the sequencer grid's view of 1024 notes at a scale of 2
    double seqFreshPaintMs = 0.0;  ///< the same view after every note changed
    double seqScrollPaintMs = 0.0; ///< the same view scrolled down by 10 pixels
    double seqPlayStepMs = 0.0;    ///< what a playhead step of a 60 Hz timer draws again there
};

ArpCost measureArpeggiatorPage(int repeats);

} // namespace Kivo::bench
