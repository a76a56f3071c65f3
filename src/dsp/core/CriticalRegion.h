/// The lock between the audio thread, which only ever tries it, and the threads that may wait.
#pragma once

#include <mutex>

namespace Kivo {

/// The holder may enter again; every entry is paired with one `exit`.
class CriticalRegion {
public:
    void enter() { mutex.lock(); }
    [[nodiscard]] bool tryEnter() { return mutex.try_lock(); }
    void exit() { mutex.unlock(); }

    /// Holds the region for a scope: `const auto held = region.scopedEnter();`
    [[nodiscard]] std::unique_lock<std::recursive_mutex> scopedEnter() {
        return std::unique_lock(mutex);
    }

    /// Never waits: `if (const auto held = region.scopedTryEnter())`
    [[nodiscard]] std::unique_lock<std::recursive_mutex> scopedTryEnter() {
        return {mutex, std::try_to_lock};
    }

private:
    std::recursive_mutex mutex;
};

} // namespace Kivo
