#include "engine/WatchedSamples.h"

#include "engine/OS.h"

namespace Kivo {

WatchedSamples::WatchedSamples(OS& engine) : engine(engine) {
    engine.getSamplesWatcher().addEngine(*this);
}

WatchedSamples::~WatchedSamples() {
    engine.getSamplesWatcher().removeEngine(*this);
}

juce::String WatchedSamples::getSampleName(int oscillator) const {
    const auto held = engine.holdState();
    return engine.image().oscillatorNames[size_t(oscillator)].path.toString();
}

void WatchedSamples::loadOscillatorSample(int oscillator, const juce::String& name) {
    // The set that this engine's sample editor holds reaches its slots through the editor, which
    // saves it; reloading it from the file would only stop the notes that they play.
    if (const auto& edited = engine.getSampleEditor().getFile();
        edited != juce::File() &&
        name.equalsIgnoreCase("User Samples/" + edited.getFileNameWithoutExtension()))
        return;
    // Another thread may have loaded a preset since the watcher asked for the name.
    const auto held = engine.holdState();
    if (!getSampleName(oscillator).equalsIgnoreCase(name))
        return;
    // The load ends the notes; the keys that are down go on with the new file. An import
    // writes its set before its slot loads it, and the reload that follows would otherwise
    // silence a held chord whenever the load took longer than the watcher waits.
    engine.loadOscillatorSample(oscillator, name);
    engine.resendHeldNotes();
}

void WatchedSamples::announce(const juce::String& message) {
    engine.announce(message);
}

} // namespace Kivo
