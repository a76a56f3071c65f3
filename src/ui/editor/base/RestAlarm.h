/// Rings once, a given time after it was set, on the message thread: the front panel's clock while
/// it sleeps between the moves of what runs on a page by itself. On Linux it is a timer descriptor
/// that the message loop watches, so that a ring wakes that thread alone, where a timer of the
/// framework also wakes the framework's timer thread two or three times and posts a message between
/// them; where no loop watches descriptors it is such a timer. For the message thread.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace Kivo {

class RestAlarm {
public:
    explicit RestAlarm(std::function<void()> ring);
    ~RestAlarm();
    RestAlarm(const RestAlarm&) = delete;
    RestAlarm& operator=(const RestAlarm&) = delete;

    /// Rings once, `milliseconds` (at least one) from now, in place of any ring set before.
    void start(int milliseconds);
    void stop();
    bool isRunning() const { return running; }
    /// The delay of the ring that is due, as it was set.
    int getInterval() const { return interval; }

private:
    void watchDescriptor();
    void rang();

    struct Fallback final : juce::Timer {
        explicit Fallback(RestAlarm& owner) : alarm(owner) {}
        void timerCallback() override { alarm.rang(); }
        RestAlarm& alarm;
    };

    std::function<void()> ring;
    Fallback fallback{*this};
    int descriptor = -1;
    bool descriptorTried = false;
    int interval = 0;
    bool running = false;
};

} // namespace Kivo
