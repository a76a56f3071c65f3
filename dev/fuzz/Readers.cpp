#include "Readers.h"

#include "base/SealedPayload.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/midi/ScaleTuning.h"
#include "presets/PartLists.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"
#include "samples/ImpulseFile.h"
#include "samples/bank/BankReader.h"
#include "samples/bank/BankWriter.h"
#include "samples/sets/SetFile.h"
#include "samples/sources/AudioHeaders.h"
#include "samples/sources/ChunkSizes.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace Kivo::fuzz {
namespace {

constexpr const char* sealedName = "Fuzz";
constexpr size_t maxSealedPayload = 4'000'000;

/// The first byte picks a variant of the format; the rest is the input proper.
std::pair<uint8_t, ByteSpan> splitChoice(ByteSpan input) {
    if (input.empty())
        return {0, input};
    return {input.front(), input.subspan(1)};
}

Bytes withChoice(uint8_t choice, ByteSpan rest) {
    Bytes bytes{choice};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// State chunks --------------------------------------------------------------------------------

/// Made once and kept until the process ends: the fuzzer leaves by exit(), after the library's
/// own statics may be gone, so nothing here is torn down.
LumarAudioProcessor& processor() {
    static auto* const instance = [] {
        [[maybe_unused]] static const auto* const juce = new juce::ScopedJuceInitialiser_GUI;
        auto* made = new LumarAudioProcessor(true);
        made->setRateAndBufferSizeDetails(44100.0, 512);
        made->prepareToPlay(44100.0, 512);
        return made;
    }();
    return *instance;
}

/// A note for a few blocks: whatever the state holds must play finite samples.
void play(LumarAudioProcessor& plugin) {
    constexpr int blocks = 4;
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8(100)), 0);
    for (int i = 0; i < blocks; ++i) {
        block.clear();
        plugin.processBlock(block, midi);
        midi.clear();
        if (i == blocks - 2)
            midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (const float sample : std::span(block.getReadPointer(channel), blockSize))
                if (!std::isfinite(sample))
                    __builtin_trap();
    }
}

void readState(ByteSpan input) {
    const auto [choice, payload] = splitChoice(input);
    const auto kind = (choice & 1) != 0 ? StateKind::bank : StateKind::preset;
    const auto sealed =
        sealPayload(currentStateFormat.tag(kind), currentStateFormat.key, sealedName, payload);
    auto& plugin = processor();
    (void)plugin.engine.setChunk(sealed, kind == StateKind::preset);
    play(plugin);
}

std::vector<Bytes> stateSeeds() {
    auto image = std::make_unique<OS_PRESET>();
    resetPreset(*image, true);
    const auto records = std::make_unique<InstanceRecords>();
    std::vector<Bytes> seeds;
    for (const auto kind : {StateKind::preset, StateKind::bank}) {
        const auto payload = unsealPayload(currentStateFormat.key,
                                           encodeState(kind, *image, *records), maxSealedPayload);
        seeds.push_back(withChoice(kind == StateKind::bank, payload.valueOr({})));
    }
    return seeds;
}

// Part presets --------------------------------------------------------------------------------

struct PartRecords {
    std::unique_ptr<LAY_PRESET> layer = std::make_unique<LAY_PRESET>();
    std::unique_ptr<FX_CHAIN_PRESET> chain = std::make_unique<FX_CHAIN_PRESET>();

    MoraChunkList list(uint8_t choice) {
        constexpr int insertSlot = 2;
        constexpr int gateGroup = 3;
        switch (choice % 3) {
        case 0:
            return makeArpPartList(layer->arp, layer->arpPattern, layer->sequence, 15);
        case 1:
            return makeTranceGatePartList(chain->tranceGate, gateGroup);
        default: {
            MoraChunkList insert;
            addInsertSlotChunks(insert, *chain, insertSlot);
            return insert;
        }
        }
    }
};

void readPart(ByteSpan input) {
    const auto [choice, stored] = splitChoice(input);
    PartRecords records;
    if (MoraChunkList::validate(stored))
        records.list(choice).read(stored);
}

std::vector<Bytes> partSeeds() {
    std::vector<Bytes> seeds;
    for (uint8_t choice = 0; choice < 3; ++choice) {
        PartRecords records;
        seeds.push_back(withChoice(choice, records.list(choice).toBytes()));
    }
    return seeds;
}

// Sample banks --------------------------------------------------------------------------------

constexpr uint32_t bankVersions[] = {0, firstScrambledVersion, firstTaggedVersion,
                                     currentFormatVersion};
const LoadJob bankJob{"Fuzz/Bank"};

void readBank(ByteSpan input) {
    const auto [choice, bank] = splitChoice(input);
    if ((choice & 0x80) != 0)
        (void)decodeWavetableSample(bank, bankJob);
    else
        (void)decodeRomSample(bank, bankVersions[choice % std::size(bankVersions)], bankJob);
}

std::vector<Bytes> bankSeeds() {
    std::vector<int16_t> audio(300);
    for (size_t i = 0; i < audio.size(); ++i)
        audio[i] = int16_t(3000.0 * std::sin(double(i) * 0.3));
    std::vector<Bytes> seeds;
    for (uint8_t choice = 0; choice < std::size(bankVersions); ++choice) {
        const auto version = bankVersions[choice];
        const BankVariation variation{
            *codeSample({{44100, 0, 40, 48, 0, 59, SampleHeader::loopFlag}, "low"}, audio, {},
                        version),
            *codeSample({{44100, 0, 0, 72, 60, 127}, "high"}, audio, audio, version)};
        seeds.push_back(withChoice(choice, encodeBank({&variation, 1}, version, bankJob.name)));
    }
    return seeds;
}

// User sample sets ----------------------------------------------------------------------------

void readSet(ByteSpan input) {
    (void)decodeSampleSet(sealPayload(sampleSetTag, sampleSetKey, sealedName, input));
}

std::vector<Bytes> setSeeds() {
    const auto settings = std::make_unique<SAMPLE_SETTINGS>();
    return {unsealPayload(sampleSetKey, encodeSampleSet(*settings, sealedName), maxSealedPayload)
                .valueOr({})};
}

// Impulses ------------------------------------------------------------------------------------

constexpr std::string_view impulseName = "Fuzz/Room";

void readImpulse(ByteSpan input) {
    (void)decodeImpulse(input, impulseName);
}

std::vector<Bytes> impulseSeeds() {
    ImpulseSamples mono, stereo;
    mono.left = {0, 1000, -2000, 3000, -100, 5};
    stereo.left = stereo.right = mono.left;
    return {encodeImpulse(mono, impulseName), encodeImpulse(stereo, impulseName)};
}

// Audio file headers --------------------------------------------------------------------------

template <typename Format>
void readHeader(ByteSpan input) {
    auto stream = std::make_unique<juce::MemoryInputStream>(input.data(), input.size(), false);
    if (!chunksFitStream(*stream)) // as the product opens a file
        return;
    const std::unique_ptr<juce::AudioFormatReader> reader(
        Format().createReaderFor(stream.release(), true));
    if (reader)
        (void)OSHelpers::Samples::readAudioHeader(*reader);
}

template <typename Format>
std::vector<Bytes> headerSeeds() {
    constexpr int frames = 64;
    juce::StringPairArray loop;
    loop.set("MidiUnityNote", "60");
    loop.set("NumSampleLoops", "1");
    loop.set("Loop0Start", "8");
    loop.set("Loop0End", "40");
    loop.set("NumCuePoints", "2");
    loop.set("Cue0Offset", "8");
    loop.set("Cue0Identifier", "1");
    loop.set("Cue1Offset", "40");
    loop.set("Cue1Identifier", "2");
    std::vector<Bytes> seeds;
    for (const unsigned channels : {1u, 2u}) {
        juce::MemoryBlock bytes;
        juce::AudioBuffer<float> audio(int(channels), frames);
        audio.clear();
        std::unique_ptr<juce::AudioFormatWriter>(
            Format().createWriterFor(new juce::MemoryOutputStream(bytes, false), 44100.0, channels,
                                     16, loop, 0))
            ->writeFromAudioSampleBuffer(audio, 0, frames);
        const auto* begin = static_cast<const uint8_t*>(bytes.getData());
        seeds.emplace_back(begin, begin + bytes.getSize());
    }
    return seeds;
}

// Scales --------------------------------------------------------------------------------------

/// Every lead byte has the continuation bytes that it announces, and no more than four in all.
bool isStrictUtf8(ByteSpan text) {
    constexpr uint8_t continuationMask = 0xc0, continuation = 0x80;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = text[i];
        const size_t length = lead < 0x80                   ? 1
                              : lead >= 0xc2 && lead < 0xe0 ? 2
                              : lead >= 0xe0 && lead < 0xf0 ? 3
                              : lead >= 0xf0 && lead < 0xf5 ? 4
                                                            : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((text[i + k] & continuationMask) != continuation)
                return false;
        i += length;
    }
    return true;
}

void readScale(ByteSpan input) {
    const auto [root, text] = splitChoice(input);
    // The lines reach the reader as text, which a file reader has checked to be UTF-8 first.
    const auto* characters = reinterpret_cast<const char*>(text.data());
    if (!isStrictUtf8(text))
        return;
    juce::StringArray lines;
    lines.addLines(juce::String::fromUTF8(characters, int(text.size())));
    (void)pitchesFromScale(lines, root % 128);
}

std::vector<Bytes> scaleSeeds() {
    const std::string_view scale =
        "! fuzz.scl\n!\nA scale\n 5\n!\n 200.0\n 5/4\n 700.\n 9/5 x\n 2/1\n";
    return {withChoice(60, {reinterpret_cast<const uint8_t*>(scale.data()), scale.size()})};
}

} // namespace

const std::vector<Reader>& readers() {
    static const std::vector<Reader> table{
        {"state", readState, stateSeeds},
        {"part", readPart, partSeeds},
        {"bank", readBank, bankSeeds},
        {"set", readSet, setSeeds},
        {"impulse", readImpulse, impulseSeeds},
        {"wav", readHeader<juce::WavAudioFormat>, headerSeeds<juce::WavAudioFormat>},
        {"aiff", readHeader<juce::AiffAudioFormat>, headerSeeds<juce::AiffAudioFormat>},
        {"scale", readScale, scaleSeeds},
    };
    return table;
}

const Reader* findReader(std::string_view name) {
    for (const auto& reader : readers())
        if (reader.name == name)
            return &reader;
    return nullptr;
}

} // namespace Kivo::fuzz
