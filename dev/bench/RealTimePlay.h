/// Plays an engine in real time on an audio thread of its own while the calling (message) thread
/// commits edits, and counts the blocks that the audio thread lost.
#pragma once

namespace Kivo::bench {

struct RealTimeResult {
    int blocks = 0;
    int dropped = 0;    ///< came back silent while notes were held
    int lateBlocks = 0; ///< took longer than their own duration
    int commits = 0;
};

RealTimeResult playUnderCommits(double seconds, int commitsPerSecond);

} // namespace Kivo::bench
