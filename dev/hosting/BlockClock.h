/// When the blocks of a thread that plays in real time are due, as a sound card's callback comes:
/// one a block, each at its own absolute time reckoned from the first, so that neither a block's
/// work nor a late wake moves the ones after it. The thread sleeps until each in a single wait of
/// the system's, and reads no clock between. For the thread that plays.
#pragma once

#include <cstdint>

namespace Kivo::hosting {

class BlockClock {
public:
    /// The first block is due now.
    BlockClock(double sampleRate, int blockSize);

    /// Sleeps until the next block is due; at once if it is due already.
    void waitForNextBlock();
    /// The blocks that have come due since the first, the first not counted.
    int64_t blocksPassed() const { return passed; }

private:
    int64_t startNs = 0;
    double blockNs = 0.0;
    int64_t passed = 0;
};

} // namespace Kivo::hosting
