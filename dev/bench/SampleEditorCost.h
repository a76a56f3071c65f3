/// Times the sample editor's waveform area over a five-minute stereo recording: one change of the
/// view, redrawn, and one 60 Hz playback update while a chord plays the set. Run by the benchmark
/// on its main (message) thread.
#pragma once

namespace Kivo::bench {

struct SampleEditorCost {
    double viewChangeMs = 0.0;     ///< the main waveform's view moved, the display repainted
    double playbackUpdateUs = 0.0; ///< playheads read from the playing voices and handed on
};

SampleEditorCost measureSampleEditor(int repeats);

} // namespace Kivo::bench
