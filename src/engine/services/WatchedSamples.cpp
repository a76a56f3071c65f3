/*
 * Lets the shared samples watcher reach one engine, and stays registered with it from construction
 * to destruction.
 */
#include "engine/services/WatchedSamples.h"

#include "engine/OS.h"

namespace Kivo {

WatchedSamples::WatchedSamples(OS& engine) : engine(engine) {
    engine.services->samplesWatcher->addEngine(*this);
}

WatchedSamples::~WatchedSamples() {
    engine.services->samplesWatcher->removeEngine(*this);
}

juce::String WatchedSamples::getSampleName(int oscillator) const {
    const auto held = engine.holdState();
    // The string is built before `held` is released, so a preset load cannot change the name
    // halfway.
    return engine.preset.oscillatorNames[size_t(oscillator)].path.toString();
}

void WatchedSamples::loadOscillatorSample(int oscillator, const juce::String& name) {
    // Another thread may have loaded a preset since the watcher asked for the name.
    const auto held = engine.holdState();
    // Still under the hold above, so the name cannot change between check and load.
    if (getSampleName(oscillator).equalsIgnoreCase(name))
        engine.loadOscillatorSample(oscillator, name);
}

void WatchedSamples::announce(const juce::String& message) {
    engine.announce(message);
}

} // namespace Kivo
