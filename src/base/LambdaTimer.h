/// A timer that is a member rather than a base class. Calls back on the message thread.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace Kivo {

class LambdaTimer final : public juce::Timer {
public:
    LambdaTimer() = default;
    explicit LambdaTimer(std::function<void()> callback) : onTimer(std::move(callback)) {}
    ~LambdaTimer() override { stopTimer(); }

    std::function<void()> onTimer;

private:
    void timerCallback() override {
        // Through a copy, so that the callback may replace itself or delete the timer.
        if (const auto callback = onTimer)
            callback();
    }
};

} // namespace Kivo
