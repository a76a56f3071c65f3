/*
 * Credits editor time to one counter, with a timer that runs from mouse activity until a minute
 * without it.
 */
#include "services/Telemetry.h"

TelemetryEditor::TelemetryEditor(juce::Component& watched, Telemetry& counters)
    : telemetry(counters), inactivity(watched) {
    constexpr int inactiveAfterMs = 60'000;
    inactivity.setDelay(inactiveAfterMs);
    inactivity.addListener(this);
}

TelemetryEditor::~TelemetryEditor() {
    stopTimer();
    inactivity.removeListener(this);
}

// Zero leaves the timer stopped, as mouseBecameActive() starts it only above zero.
void TelemetryEditor::setIntervalSeconds(int seconds) {
    stopTimer();
    intervalSeconds = seconds;
    mouseBecameActive();
}

void TelemetryEditor::mouseBecameActive() {
    if (intervalSeconds > 0)
        startTimer(intervalSeconds * 1000);
}

void TelemetryEditor::timerCallback() {
    // An index past the last counter adds nothing.
    if (counterIndex < telemetry.activeSeconds.size())
        telemetry.activeSeconds[counterIndex] += static_cast<uint32_t>(intervalSeconds);
}
