/// The lock between the audio thread, which only ever tries it, and the threads that may wait.
#pragma once

#include "dsp/core/Relaxed.h"

#include <cstdint>
#include <mutex>

namespace Kivo {

/// The holder may enter again; every entry is paired with one `exit`.
class CriticalRegion {
public:
    void enter() {
        mutex.lock();
        entries = entries + 1;
    }
    [[nodiscard]] bool tryEnter() { return mutex.try_lock(); }
    void exit() { mutex.unlock(); }

    /// Holds the region for a scope: `const auto held = region.scopedEnter();`
    [[nodiscard]] std::unique_lock<std::recursive_mutex> scopedEnter() {
        std::unique_lock held(mutex);
        entries = entries + 1;
        return held;
    }

    /// How often a thread entered that may wait, as every thread that edits does and the audio
    /// thread never: a holder that sees it unchanged since it last left knows that nobody came
    /// in between.
    uint32_t waitedEntries() const { return entries; }

    /// Never waits: `if (const auto held = region.scopedTryEnter())`
    [[nodiscard]] std::unique_lock<std::recursive_mutex> scopedTryEnter() {
        return {mutex, std::try_to_lock};
    }

private:
    std::recursive_mutex mutex;
    Relaxed<uint32_t> entries = 0; ///< written only by the holder
};

} // namespace Kivo
