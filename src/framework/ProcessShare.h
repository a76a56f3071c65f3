/// A share in something that the first plug-in instance of the process sets up and the last one
/// tears down. Any thread but the audio thread.
#pragma once

#include <mutex>

namespace Kivo {

/// Held for every set-up and teardown. It is re-entrant, so one shared thing may hold another.
inline std::recursive_mutex& processLock() {
    static std::recursive_mutex mutex;
    return mutex;
}

/// Unlike with `sharedInstance`, a new object is never built while the old one is still on its way
/// out, so its constructor and destructor may change what belongs to the whole process.
template <typename T>
class ProcessShare {
public:
    ProcessShare() {
        const std::scoped_lock held(processLock());
        if (shares == 0)
            instance = new T;
        ++shares;
    }

    ~ProcessShare() {
        const std::scoped_lock held(processLock());
        if (--shares == 0)
            delete instance;
    }

    ProcessShare(const ProcessShare&) = delete;
    ProcessShare& operator=(const ProcessShare&) = delete;

    T& operator*() const { return *instance; }
    T* operator->() const { return instance; }

private:
    static inline T* instance = nullptr;
    static inline int shares = 0;
};

} // namespace Kivo
