/// Lets the audio thread wake what rests on the message thread, without a lock or a heap call, so
/// that nothing has to poll while nothing plays. The message thread arms it; the first block after
/// that which leaves something moving, or which meets a changed parameter, writes once to an event
/// descriptor that the message loop watches, and the loop then calls every listener. Where the
/// system or the process has no such loop, `canWake` is false and the listeners keep their clocks.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

namespace Kivo {

class RestWake {
public:
    RestWake() = default;
    ~RestWake();
    RestWake(const RestWake&) = delete;
    RestWake& operator=(const RestWake&) = delete;

    /// Whether a stir reaches the listeners; not before the first listener.
    bool canWake() const { return descriptor >= 0; }

    /// Message thread, which must run a message loop for a stir to reach it. `owner` names the
    /// listener for `removeListener`.
    void addListener(const void* owner, std::function<void()> listener);
    void removeListener(const void* owner);
    /// Message thread: the next stir calls the listeners once.
    void arm() {
        if (canWake())
            armed.store(true, std::memory_order_release);
    }

    /// Any thread: after a block that leaves something moving, or a commit.
    void stir() noexcept {
        if (armed.load(std::memory_order_relaxed) &&
            armed.exchange(false, std::memory_order_acq_rel))
            signal();
    }
    /// Message thread: calls the listeners at once, as a stir would, armed or not.
    void wakeNow();

private:
    void open();
    void signal() noexcept;
    void drain() noexcept;

    struct Listener {
        const void* owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners;
    std::atomic<bool> armed = false;
    int descriptor = -1;
};

} // namespace Kivo
