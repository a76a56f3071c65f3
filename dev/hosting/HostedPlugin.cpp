#include "hosting/HostedPlugin.h"

#include <stdexcept>

namespace Kivo::hosting {
namespace {

constexpr int channelCount = 2;

std::unique_ptr<juce::AudioPluginInstance> load(const juce::File& bundle) {
    constexpr double firstRate = 44100.0;
    constexpr int firstBlockSize = 512;

    juce::AudioPluginFormatManager manager;
    manager.addDefaultFormats();
    const auto path = bundle.getFullPathName();
    juce::OwnedArray<juce::PluginDescription> found;
    for (auto* format : manager.getFormats())
        if (bundle.exists() && format->fileMightContainThisPluginType(path))
            format->findAllTypesForFile(found, path);

    juce::String error = "there is no VST3 or VST2 plug-in at that path";
    if (!found.isEmpty())
        if (auto plugin = manager.createPluginInstance(*found[0], firstRate, firstBlockSize, error))
            return plugin;
    throw std::runtime_error(("Cannot load " + path + ": " + error).toStdString());
}

} // namespace

HostedPlugin::HostedPlugin(const juce::File& bundle) : plugin(load(bundle)) {
    plugin->setPlayHead(this);
}

HostedPlugin::~HostedPlugin() {
    plugin->releaseResources();
}

void HostedPlugin::prepare(double newRate, int newBlockSize) {
    sampleRate = newRate;
    blockSize = newBlockSize;
    plugin->releaseResources();
    plugin->setRateAndBufferSizeDetails(sampleRate, blockSize);
    plugin->prepareToPlay(sampleRate, blockSize);
}

void HostedPlugin::setChunk(const juce::MemoryBlock& chunk) {
    juce::MemoryBlock state;
    if (plugin->getPluginDescription().pluginFormatName == "VST3") {
        juce::XmlElement xml("VST3PluginState");
        xml.createNewChildElement("IComponent")->addTextElement(chunk.toBase64Encoding());
        juce::AudioProcessor::copyXmlToBinary(xml, state);
    } else {
        // A VST2 state is a bank file: the plug-in's own header, the chunk's size, the chunk.
        constexpr size_t headerSize = 156;
        juce::MemoryBlock current;
        plugin->getStateInformation(current);
        current.setSize(headerSize, true);
        juce::MemoryOutputStream stream(state, false);
        stream << current;
        stream.writeIntBigEndian(int(chunk.getSize()));
        stream << chunk;
        stream.writeInt64(0); // the reader counts its own chunk field on top
    }
    plugin->setStateInformation(state.getData(), int(state.getSize()));
}

void HostedPlugin::process(juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) {
    plugin->processBlock(block, midi);
    samplesPlayed += block.getNumSamples();
    beats += block.getNumSamples() / sampleRate * tempo / 60.0;
}

juce::AudioBuffer<float> HostedPlugin::render(const juce::MidiMessageSequence& sequence,
                                              double seconds) {
    juce::AudioBuffer<float> output(channelCount, juce::roundToInt(seconds * sampleRate));
    output.clear();
    juce::MidiBuffer midi;
    auto event = sequence.begin();
    for (int start = 0; start < output.getNumSamples(); start += blockSize) {
        const int length = std::min(blockSize, output.getNumSamples() - start);
        midi.clear();
        for (; event != sequence.end(); ++event) {
            const auto& message = (*event)->message;
            const auto position = std::llround(message.getTimeStamp() * sampleRate) - start;
            if (position >= length)
                break;
            if (message.isTempoMetaEvent() && message.getTempoSecondsPerQuarterNote() > 0.0)
                tempo = 60.0 / message.getTempoSecondsPerQuarterNote();
            else if (!message.isMetaEvent())
                midi.addEvent(message, int(std::max(position, 0LL)));
        }
        juce::AudioBuffer<float> block(output.getArrayOfWritePointers(), channelCount, start,
                                       length);
        process(block, midi);
    }
    return output;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostedPlugin::getPosition() const {
    PositionInfo position;
    position.setIsPlaying(true);
    position.setBpm(tempo);
    position.setTimeSignature(TimeSignature{});
    position.setPpqPosition(beats);
    position.setTimeInSamples(samplesPlayed);
    position.setTimeInSeconds(double(samplesPlayed) / sampleRate);
    return position;
}

} // namespace Kivo::hosting
