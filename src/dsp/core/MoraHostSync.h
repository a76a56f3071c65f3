/// Musical time as the engine sees it. The framework refreshes it before each block and every DSP
/// module reads it, all on the audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"

namespace Kivo {

/// The host's transport for one block.
struct HostTimeInfo {
    double quarterNotes = 0.0; ///< song position
    double tempo = 128.0;      ///< beats per minute
    bool tempoValid = false;   ///< without a tempo the whole record is ignored
};

struct MoraHostSync {
    double controlRate = 1000.0;       ///< ticks per second
    double samplesPerTick = 44.1;      ///< at the internal rate
    double sampleRate = referenceRate; ///< the internal rate, Hz
    double tempo = 128.0;              ///< beats per minute in effect, after any override
    double quarterNotes = 0.0; ///< follows the host, and runs on while the host stands still

    double wholeNotes() const { return quarterNotes * 0.25; }
};

} // namespace Kivo
