/// Times a hosted plug-in as an audio thread sees it: processor time of the calling thread per
/// block. Used by the benchmark on the thread that plays.
#pragma once

#include "hosting/HostedPlugin.h"

#include <vector>

namespace Kivo::bench {

inline constexpr double benchRate = 44100.0;
inline constexpr int benchBlockSize = 512;

/// Processor time of the calling thread, in seconds.
double threadSeconds();
/// Processor time of the whole process, every thread, in seconds: what a system monitor shows.
double processSeconds();
/// Wall-clock time, in seconds.
double wallSeconds();
/// Resident memory of the process, in bytes.
double residentBytes();

struct Load {
    double meanShare = 0.0;    ///< processor time per second of audio, as a share of one core
    double slowestShare = 0.0; ///< the slowest block's time, as a share of the block's duration
    double peak = 0.0;         ///< loudest sample, to tell a silent row
};

/// Presses the keys at the start and plays for a while, untimed, so that attacks and the first
/// allocations of effects are over; then times `seconds` of held notes.
Load measureHeldNotes(hosting::HostedPlugin& plugin, const std::vector<int>& keys, double seconds);

/// `count` keys spread over the keyboard around middle C.
std::vector<int> chordOf(int count);

} // namespace Kivo::bench
