/// Counts the seconds that the user spends on each page of the editor. They stay in memory and are
/// sent nowhere. For the message thread.
#pragma once

#include "base/SharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

/// Shared by all plug-in instances of the process.
struct Telemetry {
    static auto getInstance() { return Kivo::sharedInstance<Telemetry>(); }

    int intervalSeconds = 0;
    std::array<std::atomic<uint32_t>, 20> activeSeconds{}; ///< by page id
};

/// Adds time to one counter for as long as the mouse is in use over a component.
class TelemetryEditor final : private juce::Timer, private juce::MouseInactivityDetector::Listener {
public:
    TelemetryEditor(juce::Component& watched, Telemetry& counters);
    ~TelemetryEditor() override;

    /// Nothing is counted until this is above 0.
    void setIntervalSeconds(int seconds);
    void setCounterIndex(int index) { counterIndex = static_cast<size_t>(index); }

private:
    void timerCallback() override;
    void mouseBecameActive() override;
    void mouseBecameInactive() override { stopTimer(); }

    Telemetry& telemetry;
    juce::MouseInactivityDetector inactivity;
    int intervalSeconds = 0;
    size_t counterIndex = 0;
};
