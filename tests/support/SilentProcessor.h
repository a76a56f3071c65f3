/// Just enough of a plug-in to own an editor or stand in for the engine; it plays nothing.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo::test {

// Whatever is handed to this processor comes back as it was: state, programs and buffers are
// ignored, and no call keeps anything for the next. The second constructor is for a test that
// needs a bus layout of its own choosing.
struct SilentProcessor : juce::AudioProcessor {
    SilentProcessor() = default;
    explicit SilentProcessor(const BusesProperties& buses) : AudioProcessor(buses) {}

    const juce::String getName() const override { return "silent"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    // The buffer is left untouched rather than cleared, so any samples already in it pass through.
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    // Agrees with `hasEditor`; a test that wants an editor makes one itself.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

} // namespace Kivo::test
