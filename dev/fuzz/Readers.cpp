/*
 * Feeds raw fuzzer bytes to the product's decoders and makes well-formed seeds for them. The table
 * in readers() pairs a read function with a seed function under a name, and both sides must agree
 * on the layout of the input, such as a leading choice byte. Where the product seals its data, the
 * reader seals the input afresh with the right key, so that changed bytes reach the parser behind
 * the seal; the seeds are unsealed first to match. The plug-in and the set folder are made on
 * first use and shared by later inputs, and the folder needs HOME to be set before that.
 */
#include "Readers.h"

#include "base/codec/SealedPayload.h"
#include "base/text/Text.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/midi/ScaleTuning.h"
#include "model/effects/InsertTypes.h"
#include "presets/PartLists.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"
#include "presets/parts/ArpPresets.h"
#include "presets/parts/EffectPresets.h"
#include "presets/parts/PartFormats.h"
#include "presets/parts/TranceGatePresets.h"
#include "samples/bank/BankReader.h"
#include "samples/bank/BankWriter.h"
#include "samples/bank/ImpulseFile.h"
#include "samples/import/SetCopy.h"
#include "samples/sets/SetAudio.h"
#include "samples/sets/SetDecoding.h"
#include "samples/sets/SetFile.h"
#include "samples/sources/AudioHeaders.h"
#include "samples/sources/ChunkSizes.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace Kivo::fuzz {
namespace {

constexpr const char* sealedName = "Fuzz";
// Caps the payloads that the seed makers unseal; the readers don't hold their input to it.
constexpr size_t maxSealedPayload = 4'000'000;

/// The first byte picks a variant of the format; the rest is the input proper.
std::pair<uint8_t, ByteSpan> splitChoice(ByteSpan input) {
    // An empty input counts as choice 0 with nothing after it, since front() on an empty span is
    // undefined.
    if (input.empty())
        return {0, input};
    return {input.front(), input.subspan(1)};
}

// The inverse of splitChoice: choice 1 with the rest {7, 9} gives {1, 7, 9}, which splits back
// into the same two.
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
        // JUCE has to be running before the processor is built, so this comes first; it is kept
        // only for what its constructor does.
        [[maybe_unused]] static const auto* const juce = new juce::ScopedJuceInitialiser_GUI;
        auto* made = new LumarAudioProcessor(true);
        // The block size of 512 must match the one in play().
        made->setRateAndBufferSizeDetails(44100.0, 512);
        made->prepareToPlay(44100.0, 512);
        return made;
    }();
    return *instance;
}

/// A note for a few blocks: whatever the state holds must play finite samples.
void play(LumarAudioProcessor& plugin) {
    // The note starts the first block, and the release is queued after the third (i == 2), so the
    // fourth block plays it. The plug-in is shared between inputs, so a note left held could sound
    // into the next one.
    constexpr int blocks = 4;
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8(100)), 0);
    for (int i = 0; i < blocks; ++i) {
        block.clear();
        plugin.processBlock(block, midi);
        // Without this the note-on would be sent again with the next block.
        midi.clear();
        if (i == blocks - 2)
            midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        // A NaN or an infinity raises no error by itself, so the trap turns it into a crash that
        // the fuzzer can report.
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (const float sample : std::span(block.getReadPointer(channel), blockSize))
                if (!std::isfinite(sample))
                    __builtin_trap();
    }
}

void readState(ByteSpan input) {
    const auto [choice, payload] = splitChoice(input);
    // Only the lowest bit counts: 0, 2 and 4 load a preset, 1, 3 and 5 a bank.
    const auto kind = (choice & 1) != 0 ? StateKind::bank : StateKind::preset;
    const auto sealed =
        sealPayload(currentStateFormat.tag(kind), currentStateFormat.key, sealedName, payload);
    auto& plugin = processor();
    (void)plugin.getEngine().setChunk(sealed, kind == StateKind::preset);
    // Runs whether or not the chunk was accepted, so a refused state must leave the engine
    // playable too.
    play(plugin);
}

std::vector<Bytes> stateSeeds() {
    auto image = std::make_unique<OS_PRESET>();
    resetPreset(*image, true);
    const auto records = std::make_unique<InstanceRecords>();
    std::vector<Bytes> seeds;
    for (const auto kind : {StateKind::preset, StateKind::bank}) {
        // encodeState returns a sealed chunk, but readState seals its input itself, so the seed
        // holds only the payload. If unsealing fails, the seed is the choice byte alone.
        const auto payload = unsealPayload(currentStateFormat.key,
                                           encodeState(kind, *image, *records), maxSealedPayload);
        seeds.push_back(withChoice(kind == StateKind::bank, payload.valueOr({})));
    }
    return seeds;
}

// Part presets --------------------------------------------------------------------------------

using OSHelpers::FX::FXId;

/// The header of a part-preset input: which file to make of the rest and where it is loaded.
struct PartChoice {
    static constexpr uint8_t rawFile = 0x80; ///< the rest is the whole file, tag included
    static constexpr size_t size = 3;

    // Bits 0 and 1 hold the kind, bits 2 to 6 the format and bit 7 the raw mark: 0x16 is kind 2
    // with format number 5, and 0x82 is kind 2 as a raw file.
    uint8_t flags = 0;  ///< kind in the low bits, then the format, then `rawFile`
    uint8_t target = 0; ///< effect unit, trance-gate group or arpeggiator layer
    uint8_t name = 0;   ///< the insert type whose tag opens the file's name

    PartKind kind() const { return PartKind(flags % numPartKinds); }
    // The order must match the indices in readPart, and the number of bytes must match size.
    Bytes toBytes() const { return {flags, target, name}; }

    // Four kinds exactly fill the two bits below formatShift; a fifth would run into the format's
    // bits.
    static constexpr int numPartKinds = 4;
    static constexpr int formatShift = 2;
};

// The position in this list is the number that the format bits hold, so partFile and addPartSeeds
// both take their lists from here. The pointers refer to the entries of allPartFormats().
std::vector<const PartFormat*> formatsOf(PartKind kind) {
    std::vector<const PartFormat*> formats;
    for (const auto& format : allPartFormats())
        if (format.kind == kind)
            formats.push_back(&format);
    return formats;
}

/// The file of a part preset that the input describes: the rest as it stands, or the rest as the
/// stored chunk list of one of the kind's formats.
Bytes partFile(const PartChoice& choice, ByteSpan rest) {
    if ((choice.flags & PartChoice::rawFile) != 0)
        return {rest.begin(), rest.end()};
    // The format number wraps around the kind's list: number 5 among three formats picks index 2.
    // Each kind needs at least one format, or the remainder would divide by zero.
    const auto formats = formatsOf(choice.kind());
    const auto& format =
        *formats[size_t((choice.flags & ~PartChoice::rawFile) >> PartChoice::formatShift) %
                 formats.size()];
    return sealChunks({rest.begin(), rest.end()}, format);
}

// The remainder lets every byte value name an existing insert type.
std::string_view partFileName(const PartChoice& choice) {
    return insertTypes[choice.name % insertTypes.size()].tag;
}

void readPart(ByteSpan input) {
    // A shorter input has no complete header, and indexing it below would read past its end.
    if (input.size() < PartChoice::size)
        return;
    const PartChoice choice{input[0], input[1], input[2]};
    const auto file = partFile(choice, input.subspan(PartChoice::size));
    const auto name = partFileName(choice);
    switch (choice.kind()) {
    case PartKind::effect: {
        auto group = std::make_unique<FX_GROUP_PRESET>();
        (void)OSHelpers::FX::decodeFXPreset(file, *group,
                                            FXId(choice.target % OSHelpers::FX::numFXIds), name);
        break;
    }
    case PartKind::rack: {
        auto group = std::make_unique<FX_GROUP_PRESET>();
        (void)OSHelpers::FX::decodeRackPreset(file, *group, name);
        break;
    }
    case PartKind::tranceGate: {
        TG_PRESET gate;
        (void)OSHelpers::Trancegate::decodePreset(file, gate, choice.target % numFxGroups, name);
        break;
    }
    case PartKind::arpeggiator: {
        auto records = std::make_unique<OSHelpers::Arp::ArpRecords>();
        // Target 0 becomes -1, target 1 layer 0, and target numLayers the last layer.
        const int layer = int(choice.target % (numLayers + 1)) - 1; // -1: the preset's own
        (void)OSHelpers::Arp::decodePreset(file, *records, layer, name);
        break;
    }
    }
}

/// A file written by the product, as an input of every format of its kind and as a raw file.
void addPartSeeds(std::vector<Bytes>& seeds, PartChoice choice, const Bytes& file) {
    // A seed for another format needs the bare chunk list, so the file is opened with the current
    // format first. If that fails, only the raw seed at the end is added.
    const auto list = openChunkList(file, currentPartFormat(choice.kind()));
    const auto formats = formatsOf(choice.kind());
    for (size_t index = 0; index < formats.size(); ++index) {
        // Skipped formats still use up their index, so the numbers of the later ones agree with
        // partFile.
        if (formats[index]->coding == ListCoding::refused || !list)
            continue;
        // The shift binds tighter than the or: kind 2 with format 1 gives 2 | 4 = 6.
        choice.flags = uint8_t(int(choice.kind()) | index << PartChoice::formatShift);
        auto seed = choice.toBytes();
        seed.insert(seed.end(), list->begin(), list->end());
        seeds.push_back(std::move(seed));
    }
    // The kind stays in the low bits of a raw seed as well, because readPart still chooses the
    // decoder by it.
    choice.flags = uint8_t(int(choice.kind()) | PartChoice::rawFile);
    auto seed = choice.toBytes();
    seed.insert(seed.end(), file.begin(), file.end());
    seeds.push_back(std::move(seed));
}

std::vector<Bytes> partSeeds() {
    constexpr uint8_t distortion = uint8_t(InsertType::distortion);
    constexpr int gateGroup = 3, arpLayer = 5;
    auto preset = std::make_unique<OS_PRESET>();
    resetPreset(*preset, true);
    const auto& group = preset->mainGroup();
    std::vector<Bytes> seeds;
    for (const auto id : {FXId::insert2, FXId::eq3, FXId::delay, FXId::otter, FXId::glitch})
        addPartSeeds(seeds, {uint8_t(PartKind::effect), uint8_t(id), distortion},
                     OSHelpers::FX::encodeFXPreset(group, id, insertTypes[distortion].tag));
    // Target and name stay 0: the rack decoder takes no target, and its file name gets the tag of
    // the first insert type.
    addPartSeeds(seeds, {uint8_t(PartKind::rack)}, OSHelpers::FX::encodeRackPreset(group));
    addPartSeeds(seeds, {uint8_t(PartKind::tranceGate), gateGroup},
                 OSHelpers::Trancegate::encodePreset(group.chain.tranceGate, gateGroup));
    const auto arp = std::make_unique<OSHelpers::Arp::ArpRecords>();
    arp->arp = preset->layers[arpLayer].arp;
    arp->pattern = preset->layers[arpLayer].arpPattern;
    arp->sequence = preset->layers[arpLayer].sequence;
    // The target is one more than the layer, because readPart subtracts one and keeps 0 for the
    // preset's own layer.
    addPartSeeds(seeds, {uint8_t(PartKind::arpeggiator), arpLayer + 1},
                 OSHelpers::Arp::encodePreset(*arp, arpLayer));
    return seeds;
}

// Sample banks --------------------------------------------------------------------------------

constexpr uint32_t bankVersions[] = {0, firstScrambledVersion, firstTaggedVersion,
                                     currentFormatVersion};
const LoadJob bankJob{"Fuzz/Bank"};

// The top bit selects the wavetable decoder. Otherwise the byte wraps around the four versions, so
// 6 reads the bank as bankVersions[2].
void readBank(ByteSpan input) {
    const auto [choice, bank] = splitChoice(input);
    if ((choice & 0x80) != 0)
        (void)decodeWavetableSample(bank, bankJob);
    else
        (void)decodeRomSample(bank, bankVersions[choice % std::size(bankVersions)], bankJob);
}

std::vector<Bytes> bankSeeds() {
    std::vector<int16_t> audio(300);
    // A sine with a peak of 3000 and a period of about 21 samples (2π / 0.3), well inside the
    // 16-bit range.
    for (size_t i = 0; i < audio.size(); ++i)
        audio[i] = int16_t(3000.0 * std::sin(double(i) * 0.3));
    std::vector<Bytes> seeds;
    for (uint8_t choice = 0; choice < std::size(bankVersions); ++choice) {
        const auto version = bankVersions[choice];
        // One looped mono sample and one stereo sample without the loop flag. Both are coded for
        // the version that the bank around them is written in.
        const BankVariation variation{
            *codeSample({{44100, 0, 40, 48, 0, 59, SampleHeader::loopFlag}, "low"}, audio, {},
                        version),
            *codeSample({{44100, 0, 0, 72, 60, 127}, "high"}, audio, audio, version)};
        // The choice is the index of the version, so readBank decodes each seed with the version
        // it was encoded for.
        seeds.push_back(withChoice(choice, encodeBank({&variation, 1}, version, bankJob.name)));
    }
    return seeds;
}

// User sample sets ----------------------------------------------------------------------------

/// A set's folder with a mono and a stereo recording beside the set file, made once.
struct SetFolder {
    static constexpr double rate = 44100.0;
    static constexpr int bits = 16;
    // File name and number of channels. The zones in setSeeds refer to these files by index, so
    // both entries are needed there.
    static constexpr std::pair<const char*, int> recordings[] = {{"tone.wav", 1}, {"pair.wav", 2}};
    static constexpr int frames = 3000;

    SetFolder() {
        folder.createDirectory();
        for (const auto& [name, channels] : recordings) {
            juce::AudioBuffer<float> audio(channels, frames);
            for (int channel = 0; channel < channels; ++channel)
                for (int i = 0; i < frames; ++i)
                    audio.setSample(channel, i, float(0.5 * std::sin(i * 0.05 * (channel + 1))));
            const auto file = folder.getChildFile(name);
            // JUCE's file streams append to an existing file, so an old recording has to go first.
            file.deleteFile();
            // The writer owns the stream and is a temporary: it dies at the end of the statement,
            // which completes the WAV header and closes the file before anyone reads it.
            std::unique_ptr<juce::AudioFormatWriter>(
                juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), rate,
                                                       unsigned(channels), bits, {}, 0))
                ->writeFromAudioSampleBuffer(audio, 0, frames);
        }
    }

    // Initialised before setFile, which is derived from it, and before the constructor's body uses
    // it. HOME must already name the fuzzer's own home.
    const juce::File folder = juce::File(std::getenv("HOME")).getChildFile("Fuzz set");
    const juce::File setFile = folder.getChildFile(juce::String("Fuzz") + sampleSetExtension);
};

// Made on the first call and not at program start, because HOME is only redirected once the fuzzer
// initialises.
const SetFolder& setFolder() {
    static const SetFolder made;
    return made;
}

const LoadJob setJob{"Fuzz/Set"};

/// Reads the set, and then decodes its zones from the recordings as the oscillators would.
void readSet(ByteSpan input) {
    // Asked for first, so that the recordings exist before any zone is loaded from them.
    const auto& folder = setFolder();
    const auto sealed = sealPayload(sampleSetTag, sampleSetKey, sealedName, input);
    const auto settings = decodeSampleSet(sealed);
    if (!settings)
        return;
    SetAudio audio(folder.setFile, **settings);
    (void)OSHelpers::Samples::loadEditedSample(**settings, audio, setJob);
    (void)OSHelpers::Samples::loadUserSample(**settings, audio, setJob);
    // The wavetable of a set is only made from its file.
    folder.setFile.replaceWithData(sealed.data(), sealed.size());
    (void)decodeUserWavetable(folder.setFile, setJob);
}

/// Only the chunks of a written set that differ from an unused zone, so that the seed is small.
Bytes withoutUnusedZones(ByteSpan list) {
    // renameChunks serves only to collect the chunk names. It gets a copy, so that the data can
    // still be looked up in the original list below.
    Bytes names(list.begin(), list.end());
    std::vector<std::string> ids;
    MoraChunkList::renameChunks(names, [&](std::string_view id) {
        ids.emplace_back(id);
        return std::string();
    });
    // A chunk is dropped only if it equals a default zone in both length and content, so chunks of
    // another size stay.
    const SAMPLE_PRESET unused;
    const auto unusedBytes = bytesOf(unused);
    std::vector<Bytes> kept;
    kept.reserve(ids.size()); // the list refers to them
    MoraChunkList trimmed;
    for (const auto& id : ids) {
        const auto data = MoraChunkList::find(list, id);
        if (!data || std::ranges::equal(*data, unusedBytes))
            continue;
        kept.emplace_back(data->begin(), data->end());
        trimmed.add({}, {}, kept.back(), id);
    }
    return trimmed.toBytes();
}

std::vector<Bytes> setSeeds() {
    constexpr int crossfade = 200, loopStart = 1000, rootKey = 60, split = 64;
    auto settings = std::make_unique<SAMPLE_SETTINGS>();
    // Must agree with the loop below, as must numZones with the inner one.
    settings->prop.numVariations = 2;
    for (int v = 0; v < 2; ++v) {
        auto& variation = settings->variations[size_t(v)];
        variation.prop.numZones = 2;
        for (int z = 0; z < 2; ++z) {
            auto& zone = variation.zones[size_t(z)];
            zone.path.assign(SetFolder::recordings[size_t(z)].first);
            zone.displayName.assign("zone");
            // Zone 0 ends at frame 3000 and zone 1 at 2000, both beyond the loop start at 1000.
            zone.end = SetFolder::frames - z * loopStart;
            zone.loopStart = loopStart;
            zone.loopOn = 1;
            zone.crossfade = crossfade;
            // The first variation has the crossfade off and curve 0, the second has it on and
            // curve 64, so the seed holds both cases.
            zone.crossfadeOn = uint8_t(v);
            zone.fadeCurve = int8_t(v * split);
            zone.sampleRate = uint32_t(SetFolder::rate);
            zone.rootKey = rootKey + z * 12;
            // Zone 0 covers keys 0 to 63 and zone 1 keys 64 to 127, with no gap or overlap.
            zone.keyLow = uint8_t(z * split);
            zone.keyHigh = uint8_t(z * split + split - 1);
        }
    }
    const auto list =
        unsealPayload(sampleSetKey, encodeSampleSet(*settings, sealedName), maxSealedPayload);
    // Without a choice byte, since readSet takes its whole input as the payload to seal.
    return {withoutUnusedZones(list.valueOr({}))};
}

// Impulses ------------------------------------------------------------------------------------

constexpr std::string_view impulseName = "Fuzz/Room";

// The input is the whole file here, with neither a choice byte nor a seal added.
void readImpulse(ByteSpan input) {
    (void)decodeImpulse(input, impulseName);
}

std::vector<Bytes> impulseSeeds() {
    ImpulseSamples mono, stereo;
    // The mono seed leaves the right channel empty; the stereo one has the same samples on both
    // sides.
    mono.left = {0, 1000, -2000, 3000, -100, 5};
    stereo.left = stereo.right = mono.left;
    return {encodeImpulse(mono, impulseName), encodeImpulse(stereo, impulseName)};
}

// Audio file headers --------------------------------------------------------------------------

template <typename Format>
void readHeader(ByteSpan input) {
    // As the product opens a file.
    auto stream = std::make_unique<juce::MemoryInputStream>(input.data(), input.size(), false);
    // Comes before a JUCE reader is made, so that JUCE parses only streams that pass this check.
    if (!chunksFitStream(*stream))
        return;
    // The stream's ownership passes through the filter to the reader; the true makes JUCE delete
    // it if no reader can be made. The stream doesn't copy the input, which is fine because the
    // reader is gone before this call returns.
    const std::unique_ptr<juce::AudioFormatReader> reader(
        Format().createReaderFor(withoutXmlChunks(std::move(stream)).release(), true));
    if (reader)
        (void)OSHelpers::Samples::readAudioHeader(*reader);
}

template <typename Format>
std::vector<Bytes> headerSeeds() {
    constexpr int frames = 64;
    // JUCE's writers take loops and cue points from such metadata. Both cues sit on the loop's
    // ends, 8 and 40, inside the 64 frames.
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
        // The writer and its stream die with this statement. Only then is the header final and the
        // block cut to its real size, so the bytes are copied afterwards.
        std::unique_ptr<juce::AudioFormatWriter>(
            Format().createWriterFor(new juce::MemoryOutputStream(bytes, false), 44100.0, channels,
                                     16, loop, 0))
            ->writeFromAudioSampleBuffer(audio, 0, frames);
        const auto* begin = static_cast<const uint8_t*>(bytes.getData());
        seeds.emplace_back(begin, begin + bytes.getSize());
    }
    return seeds;
}

// The analysis of an imported file -------------------------------------------------------------

/// The first byte picks the options: slicing, loop finding with crossfade, and the root key from
/// the name, the metadata or the pitch. The rest is the audio file.
void readImport(ByteSpan input) {
    const auto [choice, file] = splitChoice(input);
    const auto& folder = setFolder();
    // Each input overwrites the same file. The A3 in its name gives the search for a root key in
    // the name something to find.
    const auto audio = folder.folder.getChildFile("Import A3.wav");
    audio.replaceWithData(file.data(), file.size());
    // A new copy for each input, so that no zones or options carry over from the last one.
    OSHelpers::Samples::SetCopy set(folder.setFile, [](int note) { return juce::String(note); });
    auto& options = set.settings->importOptions;
    options.slice = choice & 1;
    options.loop = (choice >> 1) & 1;
    options.xfade = (choice >> 2) & 1;
    options.detectRoot = (choice >> 3) & 1;
    options.normalize = (choice >> 4) & 1;
    // Taken from the same byte as the switches: 0x0F turns on the first four, with sensitivities
    // of 15 % 7 * 15 = 15 and 15 % 11 * 10 = 40. The ranges are 0 to 90 and 0 to 100.
    options.startSensitivity = float(choice % 7) * 15.0f;
    options.endSensitivity = float(choice % 11) * 10.0f;
    (void)OSHelpers::Samples::importFile(set.target(), audio, (choice & 0x80) != 0 ? 60 : -1,
                                         [](float) { return false; });
    (void)OSHelpers::Samples::addLoopedFile(set.target(), audio, {});
}

std::vector<Bytes> importSeeds() {
    std::vector<Bytes> seeds;
    // 0x0F slices, loops, crossfades and detects the root; 0x06 only loops and crossfades; 0x8B
    // slices, loops and detects the root, but passes 60 as the key.
    for (const uint8_t choice : {0x0F, 0x06, 0x8B}) {
        for (const auto& header : headerSeeds<juce::WavAudioFormat>())
            seeds.push_back(withChoice(choice, header));
        // The header seeds are 64 silent frames, so this sine of 3000 frames gives the analysis a
        // real pitch. Calling setFolder() makes sure the file exists.
        const auto tone = setFolder().folder.getChildFile("tone.wav");
        juce::MemoryBlock bytes;
        tone.loadFileAsData(bytes);
        const auto* begin = static_cast<const uint8_t*>(bytes.getData());
        seeds.push_back(withChoice(choice, Bytes(begin, begin + bytes.getSize())));
    }
    return seeds;
}

// Scales --------------------------------------------------------------------------------------

void readScale(ByteSpan input) {
    const auto [root, text] = splitChoice(input);
    // The lines reach the reader as text, which a file reader has checked to be UTF-8 first.
    const auto characters = asText(text);
    // Text that the product's file reader would refuse never gets to the scale parser.
    if (!isValidUtf8(characters))
        return;
    juce::StringArray lines;
    lines.addLines(juce::String::fromUTF8(characters.data(), int(characters.size())));
    (void)pitchesFromScale(lines, root % 128);
}

// A Scala file whose count of 5 matches its five pitches. They mix cents (with a point) and
// ratios, and one has text after the value, so several branches of the parser are reached from the
// start.
std::vector<Bytes> scaleSeeds() {
    const std::string_view scale =
        "! fuzz.scl\n!\nA scale\n 5\n!\n 200.0\n 5/4\n 700.\n 9/5 x\n 2/1\n";
    return {withChoice(60, {reinterpret_cast<const uint8_t*>(scale.data()), scale.size()})};
}

} // namespace

// Built on the first call and kept until the process ends, so the pointers from findReader stay
// valid.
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
        {"import", readImport, importSeeds},
    };
    return table;
}

// Returns null for an unknown name, the empty one included; the caller then lists the names and
// exits.
const Reader* findReader(std::string_view name) {
    for (const auto& reader : readers())
        if (reader.name == name)
            return &reader;
    return nullptr;
}

} // namespace Kivo::fuzz
