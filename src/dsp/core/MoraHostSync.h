/// Musical time as the engine sees it. The framework refreshes it before each block and every DSP
/// module reads it, all on the audio thread.
#pragma once

#include "dsp/core/Relaxed.h"
#include "dsp/core/StereoBlock.h"

#include <cstdint>
#include <limits>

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

    /// Control ticks so far, those that the engine rested through among them. Any thread reads.
    Relaxed<uint64_t> ticks = 0;
    /// The last stretch of ticks that the engine rested through: after the tick `restFrom` no tick
    /// ran until the one after `restTo`. A clock that ran at `restFrom` kept time through them.
    static constexpr uint64_t neverRested = std::numeric_limits<uint64_t>::max();
    Relaxed<uint64_t> restFrom = neverRested;
    Relaxed<uint64_t> restTo = neverRested;

    double wholeNotes() const { return quarterNotes * 0.25; }
};

} // namespace Kivo
