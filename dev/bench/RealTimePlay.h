/// Plays an engine in real time on an audio thread of its own: while the calling (message) thread
/// commits edits, counting the blocks that the audio thread lost; and through silence, timing what
/// the engine does while nothing sounds.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo::bench {

struct RealTimeResult {
    int blocks = 0;
    int dropped = 0;    ///< came back silent while notes were held
    int lateBlocks = 0; ///< took longer than their own duration
    int commits = 0;
};

RealTimeResult playUnderCommits(double seconds, int commitsPerSecond);

/// Time of one block of silence in the processor's call, in microseconds.
struct SilentBlockCost {
    double realTimeUs = 0.0;   ///< blocks played in real time, a block's duration apart
    double backToBackUs = 0.0; ///< blocks played one after the other, with warm caches
};

/// Plays the sound of `presetFile` (the init sound when it does not exist), a chord of four notes
/// for a second and 5 s of its ring-out, then times `seconds` of silence both ways. With
/// `restsCheaply` off, every tick does its whole work.
SilentBlockCost measureSilentBlock(double seconds, const juce::File& presetFile, bool restsCheaply);

} // namespace Kivo::bench
