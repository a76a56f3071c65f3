/// A function that any thread but the audio thread may call and that runs on the message thread.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace Kivo {

class SafeAsyncLambda final : private juce::AsyncUpdater {
public:
    explicit SafeAsyncLambda(std::function<void()> function) : function(std::move(function)) {}
    ~SafeAsyncLambda() override { cancelPendingUpdate(); }

    /// Runs the function at once on the message thread, and from any other thread a little later.
    void operator()() {
        if (!function)
            return;
        if (juce::MessageManager::existsAndIsCurrentThread())
            function();
        else
            triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override { function(); }

    const std::function<void()> function;
};

} // namespace Kivo
