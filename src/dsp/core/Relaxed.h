/// A value that one thread writes and another only glances at: a meter, a phase, a switch.
#pragma once

#include <atomic>

namespace Kivo {

/// A relaxed atomic that reads, assigns and copies like the plain value and costs the same.
/// It orders nothing else. Take it into a local before a sample loop.
template <typename T>
class Relaxed {
public:
    constexpr Relaxed(T initial = {}) : value(initial) {}
    Relaxed(const Relaxed& other) : value(other.get()) {}

    Relaxed& operator=(const Relaxed& other) { return *this = other.get(); }
    Relaxed& operator=(T next) {
        value.store(next, std::memory_order_relaxed);
        return *this;
    }

    T get() const { return value.load(std::memory_order_relaxed); }
    operator T() const { return get(); }
    T exchange(T next) { return value.exchange(next, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<T>::is_always_lock_free);
    std::atomic<T> value;
};

} // namespace Kivo
