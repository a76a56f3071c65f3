/// Defers the reactions to engine memory that the owner has written until the message loop's next
/// turn, and runs each only when its block really changed: any number of writes between two turns
/// cost at most one call per block. For the message thread.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

namespace Kivo {

class AsyncEngineUpdater : public juce::AsyncUpdater {
public:
    ~AsyncEngineUpdater() override { cancelPendingUpdate(); }

    /// Watches `size` bytes from `address`, which must outlive the updater, from their present
    /// contents on.
    void add(const void* address, size_t size, std::function<void()> callback);

    /// Compares each block with what it held at the last call, in the order they were added.
    void handleAsyncUpdate() override;

private:
    struct Entry {
        const char* address;
        std::vector<char> snapshot;
        std::function<void()> callback;
    };

    std::vector<Entry> entries;
};

} // namespace Kivo
