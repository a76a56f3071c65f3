/*
 * Loads a plug-in through JUCE and acts as its play head while it plays. prepare() sets the rate
 * and block size that process() and render() count with, so it has to come before them. render()
 * cuts a sequence into blocks and passes each to process(), which moves the transport that
 * getPosition() reports. getChunk() and setChunk() translate between the plug-in's bare state and
 * the wrapping that JUCE's VST3 and VST2 hosting expects.
 */
#include "hosting/HostedPlugin.h"

// The interface's headers leave notes of their own to their authors.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-W#pragma-messages"
#include <pluginterfaces/vst2.x/aeffect.h>
#pragma clang diagnostic pop

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace Kivo::hosting {
namespace {

constexpr int channelCount = 2;

std::unique_ptr<juce::AudioPluginInstance> load(const juce::File& bundle) {
    // These only serve to create the instance; prepare() replaces them before anything plays.
    constexpr double firstRate = 44100.0;
    constexpr int firstBlockSize = 512;

    juce::AudioPluginFormatManager manager;
    manager.addDefaultFormats();
    const auto path = bundle.getFullPathName();
    juce::OwnedArray<juce::PluginDescription> found;
    for (auto* format : manager.getFormats())
        if (bundle.exists() && format->fileMightContainThisPluginType(path))
            format->findAllTypesForFile(found, path);

    // This text stands when no format recognises the path; otherwise createPluginInstance() puts
    // its own reason here.
    juce::String error = "there is no VST3 or VST2 plug-in at that path";
    if (!found.isEmpty())
        if (auto plugin = manager.createPluginInstance(*found[0], firstRate, firstBlockSize, error))
            return plugin;
    throw std::runtime_error(("Cannot load " + path + ": " + error).toStdString());
}

} // namespace

// The member `plugin` is declared before `vst3` and so is loaded by the time its description is
// read.
HostedPlugin::HostedPlugin(const juce::File& bundle)
    : plugin(load(bundle)), vst3(plugin->getPluginDescription().pluginFormatName == "VST3") {
    plugin->setPlayHead(this);
}

HostedPlugin::~HostedPlugin() {
    plugin->releaseResources();
}

// The visitor's VST callback is what fills in the effect, so the pointer stays null for a plug-in
// of another format.
bool HostedPlugin::tellVst2EditorClosing() {
    struct Vst2Effect : juce::ExtensionsVisitor {
        void visitVSTClient(const VSTClient& client) override {
            effect = static_cast<AEffect*>(client.getAEffectPtr());
        }
        AEffect* effect = nullptr;
    } found;
    plugin->getExtensions(found);
    if (found.effect == nullptr)
        return false;
    found.effect->dispatcher(found.effect, effEditClose, 0, 0, nullptr, 0.0f);
    return true;
}

// Resources are released first, so it can be called again with another rate or block size. The
// transport is not reset: the beats and samples played carry on.
void HostedPlugin::prepare(double newRate, int newBlockSize) {
    sampleRate = newRate;
    blockSize = newBlockSize;
    plugin->releaseResources();
    plugin->setRateAndBufferSizeDetails(sampleRate, blockSize);
    plugin->prepareToPlay(sampleRate, blockSize);
}

namespace {

// A VST2 state is a bank file: the plug-in's own header, the chunk's size, the chunk.
constexpr size_t bankHeaderSize = 156;

// The VST3 wrapper puts its own data behind the chunk: a zero word, that data, its size as a word
// and this name.
constexpr std::string_view wrapperDataName = "JUCEPrivateData";

// Cuts the wrapper's data off the end, reading backwards: the name (15 bytes), the size (8), the
// data, the zero word (8). A chunk of 631 bytes whose size word says 100 keeps 631 - 100 - 23 - 8
// = 500. Without the name at its end the chunk stays whole.
void dropWrapperData(juce::MemoryBlock& chunk) {
    const size_t trailer = wrapperDataName.size() + sizeof(uint64_t);
    if (chunk.getSize() < trailer)
        return;
    const auto* bytes = static_cast<const char*>(chunk.getData());
    if (std::string_view(bytes + chunk.getSize() - wrapperDataName.size(),
                         wrapperDataName.size()) != wrapperDataName)
        return;
    uint64_t dataSize;
    // Copied out rather than read through a pointer, as the word may lie at an unaligned address.
    std::memcpy(&dataSize, bytes + chunk.getSize() - trailer, sizeof dataSize);
    dataSize = juce::ByteOrder::swapIfBigEndian(dataSize);
    if (dataSize + trailer + sizeof(uint64_t) <= chunk.getSize())
        chunk.setSize(chunk.getSize() - dataSize - trailer - sizeof(uint64_t));
}

} // namespace

juce::MemoryBlock HostedPlugin::getChunk() {
    juce::MemoryBlock state, chunk;
    plugin->getStateInformation(state);
    if (vst3) {
        if (const auto xml =
                juce::AudioProcessor::getXmlFromBinary(state.getData(), int(state.getSize())))
            if (const auto* component = xml->getChildByName("IComponent"))
                chunk.fromBase64Encoding(component->getAllSubText());
        dropWrapperData(chunk);
    } else if (state.getSize() >= bankHeaderSize + sizeof(uint32_t)) {
        juce::MemoryInputStream stream(state, false);
        stream.setPosition(bankHeaderSize);
        const auto size = static_cast<size_t>(stream.readIntBigEndian());
        // A state of 1000 bytes has room for at most 1000 - 156 - 4 = 840. A size read as negative
        // turns huge as size_t and fails here too, which leaves the chunk empty.
        if (size <= state.getSize() - bankHeaderSize - sizeof(uint32_t))
            stream.readIntoMemoryBlock(chunk, static_cast<ssize_t>(size));
    }
    return chunk;
}

void HostedPlugin::setChunk(const juce::MemoryBlock& chunk) {
    juce::MemoryBlock state;
    if (vst3) {
        juce::XmlElement xml("VST3PluginState");
        xml.createNewChildElement("IComponent")->addTextElement(chunk.toBase64Encoding());
        juce::AudioProcessor::copyXmlToBinary(xml, state);
    } else {
        // The header is taken from the plug-in's own present state, so that it carries the
        // identity the plug-in itself writes; only the chunk behind it is new.
        juce::MemoryBlock current;
        plugin->getStateInformation(current);
        current.setSize(bankHeaderSize, true);
        // The stream has to go out of scope before `state` is used, since its end trims the block
        // to the bytes written.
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
    // Moved on after the block, so that during processBlock() the play head gives the block's
    // start. Beats are summed block by block because the tempo may change: 24000 samples at 48000
    // Hz and 120 beats a minute add 1.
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
            // At 48000 Hz an event at 0.02 s is sample 960: with blocks of 512 it is left over
            // from the first and lands at 960 - 512 = 448 in the second.
            const auto position = std::llround(message.getTimeStamp() * sampleRate) - start;
            if (position >= length)
                break;
            // A tempo holds for the whole block in which it falls, as it is set before the block
            // plays; 0.5 s a quarter note gives 120. Other meta events are not sent to the
            // plug-in.
            if (message.isTempoMetaEvent() && message.getTempoSecondsPerQuarterNote() > 0.0)
                tempo = 60.0 / message.getTempoSecondsPerQuarterNote();
            else if (!message.isMetaEvent())
                midi.addEvent(message, int(std::max(position, 0LL)));
        }
        // Refers to the output's own samples, so the plug-in writes straight into the result.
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
