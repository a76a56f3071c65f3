/// The lock that keeps edits and rendering apart. The audio thread only ever tries it.
#pragma once

#include "dsp/core/CriticalRegion.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Kivo {

/// There are two ways to hold it, both re-entrant. A short holder is gone before the audio thread
/// gives up, so it costs no block. A long holder first lets the output fade, and blocks are then
/// skipped for as long as it stays.
class EngineLock {
public:
    /// How long the audio thread keeps trying while a short holder has the lock.
    static constexpr std::chrono::milliseconds audioPatience{1};

    void enter();
    void exit();

    /// Sleeps for `fadeTime` before it enters, unless this thread holds the lock already.
    void enterLong(std::chrono::milliseconds fadeTime);
    void exitLong();

    /// True from the start of a long holder's wait until it has left.
    bool wantsSilence() const { return longHolders > 0; }

    /// Success is paired with exit().
    [[nodiscard]] bool tryEnter();
    /// The same, but sits out a short holder.
    [[nodiscard]] bool tryEnterPatiently();

    /// Entering this directly is a short hold.
    CriticalRegion& getRegion() { return region; }

private:
    void noteEntry();

    CriticalRegion region;
    std::atomic<std::thread::id> owner;
    int depth = 0; ///< the owner's
    std::atomic<int> longHolders{0};
};

} // namespace Kivo
