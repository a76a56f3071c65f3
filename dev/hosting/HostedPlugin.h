/// A plug-in bundle, loaded and played as a DAW does it. Created on the message thread.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Kivo::hosting {

class HostedPlugin : private juce::AudioPlayHead {
public:
    /// Loads a VST3 bundle or a VST2 library. Throws std::runtime_error when it cannot.
    explicit HostedPlugin(const juce::File& bundle);
    ~HostedPlugin() override;

    juce::AudioPluginInstance& instance() { return *plugin; }
    /// Learnt as it loads: the framework answers a question of a VST3 plug-in's description by
    /// handing the bundle's one factory the instance's host context again, which only the message
    /// thread may do; instances asked at once from threads of their own leave a context behind.
    bool isVst3() const { return vst3; }

    void prepare(double sampleRate, int blockSize);
    void setTempo(double beatsPerMinute) { tempo = beatsPerMinute; }

    /// Hands the plug-in a state in its own format, such as the chunk of a preset file.
    void setChunk(const juce::MemoryBlock& chunk);
    /// The plug-in's own state, without what the format wraps around it. Empty when there is none.
    juce::MemoryBlock getChunk();

    /// Tells a VST2 plug-in that its editor closes, as a host does before it takes its own window
    /// away; the editor's window then stays until the host's goes. False for another format.
    bool tellVst2EditorClosing();

    /// Plays one block and moves the transport on.
    void process(juce::AudioBuffer<float>& block, juce::MidiBuffer& midi);

    /// Plays a sequence whose times are seconds; its tempo events reach the transport.
    juce::AudioBuffer<float> render(const juce::MidiMessageSequence& sequence, double seconds);

private:
    juce::Optional<PositionInfo> getPosition() const override;

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    const bool vst3;
    double sampleRate = 0.0;
    int blockSize = 0;
    double tempo = 120.0;
    double beats = 0.0;
    int64_t samplesPlayed = 0;
};

} // namespace Kivo::hosting
