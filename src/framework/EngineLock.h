/// The lock that keeps edits and rendering apart. The audio thread only ever tries it.
#pragma once

#include "dsp/core/AudioPace.h"
#include "dsp/core/CriticalRegion.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Kivo {

/// There are two ways to hold it, both re-entrant. A short holder is gone before the audio thread
/// gives up, so it costs no block. A long holder first lets the output fade, and blocks are then
/// skipped for as long as it stays: it waits until the audio thread reports the fade done, or
/// until blocks stop coming.
class EngineLock {
public:
    /// How long the audio thread keeps trying while a short holder has the lock.
    static constexpr std::chrono::milliseconds audioPatience{1};

    void enter();
    void exit();

    /// Waits for the output to fade before it enters, unless this thread holds the lock already:
    /// at least `fadeTime` unless the fade is done sooner, longer while blocks keep coming and it
    /// is not, but never longer than `longestFade` or two of the pace's patiences, whichever is
    /// longer.
    void enterLong(std::chrono::milliseconds fadeTime);
    void exitLong();

    /// True from the start of a long holder's wait until it has left.
    bool wantsSilence() const { return longHolders > 0; }

    /// The audio thread's word after every block, rendered or skipped: whether it rendered its
    /// output silent because a long holder wants silence.
    void noteBlock(bool faded);

    static constexpr std::chrono::milliseconds longestFade{250};

    /// How the host's blocks come; the audio thread tells it of each block.
    AudioPace& getPace() { return pace; }
    const AudioPace& getPace() const { return pace; }

    /// Success is paired with exit().
    [[nodiscard]] bool tryEnter();
    /// The same, but sits out a short holder.
    [[nodiscard]] bool tryEnterPatiently();
    /// The thread that holds the lock through `enter` or `tryEnter`, or none; one that holds the
    /// bare region is not named.
    std::thread::id holder() const { return owner.load(std::memory_order_relaxed); }

    /// Entering this directly is a short hold.
    CriticalRegion& getRegion() { return region; }

private:
    using Clock = std::chrono::steady_clock;

    void noteEntry();
    void waitForFade(std::chrono::milliseconds fadeTime) const;

    CriticalRegion region;
    std::atomic<std::thread::id> owner;
    int depth = 0; ///< the owner's
    std::atomic<int> longHolders{0};
    std::atomic<bool> faded{false};
    AudioPace pace;
};

} // namespace Kivo
