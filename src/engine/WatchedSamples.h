/// Keeps one engine on the samples watcher's list, so that its oscillators follow their files. The
/// watcher calls it on the message thread.
#pragma once

#include "samples/loading/SamplesWatcher.h"

class OS;

namespace Kivo {

class WatchedSamples final : private SamplesWatcher::Engine {
public:
    /// The engine must be ready to load, and stay so for as long as this lives.
    explicit WatchedSamples(OS& engine);
    ~WatchedSamples() override;

private:
    juce::String getSampleName(int oscillator) const override;
    void loadOscillatorSample(int oscillator, const juce::String& name) override;
    void announce(const juce::String& message) override;

    OS& engine;
};

} // namespace Kivo
