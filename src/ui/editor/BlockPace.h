/// How far apart the host's blocks come, as the message thread sees the engine's count of blocks
/// played. What moves by itself at rest (an LFO's dot) moves with the block that brings it to its
/// next place, not at the moment its own clock reaches it: a page that sleeps until that moment
/// wakes once in vain before that block, so it sleeps a block longer. For the message thread.
#pragma once

#include <cstdint>

class BlockPace {
public:
    /// The count of blocks played so far, at `now` seconds of the display clock.
    void saw(uint32_t blocks, double now);
    /// Seconds between two blocks; 0 until a few blocks have been seen.
    double interval() const { return seconds; }

private:
    uint32_t baseBlocks = 0;
    double baseTime = -1.0;
    double seconds = 0.0;
};
