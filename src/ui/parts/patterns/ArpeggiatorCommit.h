/// One commit of the arpeggiators for all that the pattern editors and arpeggiator instances of
/// one engine asked for in a turn of the message loop: a refresh reaches all seventeen
/// instances, and the engine rebuilds its arpeggiators once. For the message thread.
#pragma once

#include <juce_events/juce_events.h>

#include <memory>

class OS;

class ArpeggiatorCommit final : private juce::AsyncUpdater {
public:
    /// The engine's batch, shared by whoever holds it.
    static std::shared_ptr<ArpeggiatorCommit> of(OS& engine);

    explicit ArpeggiatorCommit(OS& engine) : engine(engine) {}
    ~ArpeggiatorCommit() override;

    /// Commits on the next turn of the message loop.
    void request() { triggerAsyncUpdate(); }
    /// Commits now, when a request waits.
    void flush() { handleUpdateNowIfNeeded(); }

private:
    void handleAsyncUpdate() override;

    OS& engine;
};
