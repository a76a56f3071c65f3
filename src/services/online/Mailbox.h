/// Carries results from a worker to the message thread for an owner that any thread may destroy.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <mutex>

namespace Kivo {

class Mailbox {
public:
    Mailbox() = default;
    ~Mailbox() { close(); }

    /// Calls `message` on the message thread, unless the mailbox is closed by then.
    void post(std::function<void()> message) const {
        juce::MessageManager::callAsync([shared = state, message = std::move(message)] {
            const std::scoped_lock lock(shared->mutex);
            if (shared->isOpen)
                message();
        });
    }

    /// Waits for a message that another thread is delivering. None is delivered afterwards.
    void close() {
        const std::scoped_lock lock(state->mutex);
        state->isOpen = false;
    }

private:
    struct State {
        std::recursive_mutex mutex; ///< a message may destroy the owner
        bool isOpen = true;
    };

    const std::shared_ptr<State> state = std::make_shared<State>();

    JUCE_DECLARE_NON_COPYABLE(Mailbox)
};

} // namespace Kivo
