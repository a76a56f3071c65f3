/*
 * Describes each sound as a function that changes a freshly reset OS_PRESET; chunkOf applies one
 * and encodes the result. The three lists pair a label with such a function, which touches the
 * first oscillator, the first layer's first filter or the main group's effect chain and leaves the
 * rest as reset. Sounds that play the loop or the wavetable refer to them by name only, so
 * writeBenchSamples has to have put the files into the library before they are played. The
 * functions capture by value and stay usable after the list that made them is gone.
 */
#include "BenchSounds.h"

#include "hosting/WavFile.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "model/preset/FilterTypes.h"
#include "model/preset/Preset.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"

#include <cmath>
#include <fmt/format.h>

namespace Kivo::bench {
namespace {

using OSHelpers::FX::FXId;

// Both names must agree with the paths in writeBenchSamples: "Bench/Loop" is the folder
// Samples/Bench/wav/Loop, and "Bench/&Table" is the file Samples/Bench/wav/&Table.wav.
constexpr const char* loopName = "Bench/Loop";
constexpr const char* wavetableName = "Bench/&Table";
constexpr double sampleRate = 44100.0;
constexpr int wavetableFrame = 2048;
constexpr int wavetableFrames = 16;
constexpr int loopRootKey = 60;
constexpr double loopSeconds = 1.0;

// Writes one channel of 16-bit samples, replacing a file that is already there. Throws
// std::runtime_error if the bytes cannot be made or the folder or file cannot be written.
void writeWav(const juce::File& file, const std::vector<float>& samples,
              const juce::StringPairArray& metadata) {
    constexpr int bits = 16;
    juce::AudioBuffer<float> audio(1, int(samples.size()));
    audio.copyFrom(0, 0, samples.data(), int(samples.size()));
    const auto bytes = hosting::wavFileBytes(audio, sampleRate, bits, metadata);
    // The folder has to exist before the file can go into it, so the order of these tests counts.
    // createDirectory also succeeds for a folder that is already there.
    if (bytes.isEmpty() || !file.getParentDirectory().createDirectory() ||
        !file.replaceWithData(bytes.getData(), bytes.getSize()))
        throw std::runtime_error("Cannot write " + file.getFullPathName().toStdString());
}

// Only the first oscillator slot changes. The name is copied into the image's path field.
void playOneSample(OS_PRESET& image, OscillatorType type, const char* name) {
    image.oscillators[0].type = type;
    image.oscillatorNames[0].path.assign(name);
}

} // namespace

juce::MemoryBlock chunkOf(const Edit& edit) {
    auto image = std::make_unique<OS_PRESET>();
    resetPreset(*image, true);
    // An empty Edit stands for the init sound itself; calling an empty std::function would throw.
    if (edit)
        edit(*image);
    const auto records = std::make_unique<InstanceRecords>();
    const auto bytes = encodeState(StateKind::preset, *image, *records);
    // The MemoryBlock copies the bytes, so it outlives the local buffer.
    return {bytes.data(), bytes.size()};
}

void writeBenchSamples(const juce::File& library) {
    // A harmonic tone of whole cycles at the root key, looped over its whole length.
    const double hertz = 440.0 * std::pow(2.0, (loopRootKey - 69) / 12.0);
    // Key 60 lies nine semitones below 69, which gives 261.63 Hz, cut here to 261 whole cycles.
    // They last 43994.55 samples, rounded to 43995. The phase below is taken from cycles and
    // length, not from the frequency, so the end of the loop meets its start without a jump; the
    // rounding costs only a trace of pitch.
    const int cycles = int(loopSeconds * hertz);
    const int length = int(std::lround(cycles * sampleRate / hertz));
    std::vector<float> tone(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        const double phase = 2.0 * juce::MathConstants<double>::pi * cycles * i / length;
        // The three partials add up to 0.7 at most, which leaves room below full scale.
        tone[size_t(i)] =
            float(0.4 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
    }
    // The keys are those that JUCE's WAV format uses for a file's sampler data; a loop type of 0
    // runs forwards.
    juce::StringPairArray loop;
    loop.set("MidiUnityNote", juce::String(loopRootKey));
    loop.set("NumSampleLoops", "1");
    loop.set("Loop0Type", "0");
    loop.set("Loop0Start", "0");
    // The loop end names the last sample that is played, not the one after it: 43994 for a length
    // of 43995.
    loop.set("Loop0End", juce::String(length - 1));
    const auto pack = library.getChildFile("Samples/Bench/wav");
    writeWav(pack.getChildFile("Loop/Loop C3.wav"), tone, loop);

    // Frames that pass from a sine to a brighter wave.
    std::vector<float> table(size_t(wavetableFrame * wavetableFrames));
    for (int frame = 0; frame < wavetableFrames; ++frame)
        for (int i = 0; i < wavetableFrame; ++i) {
            // One frame holds exactly one cycle, so each frame can repeat without a step at its
            // edge.
            const double phase = 2.0 * juce::MathConstants<double>::pi * i / wavetableFrame;
            // Frame 0 gets 0 and is a plain sine. Frame 15 gets 15/16, which brings the fifth
            // harmonic to 0.28; the sum stays below 0.8.
            const double bright = double(frame) / wavetableFrames;
            table[size_t(frame * wavetableFrame + i)] =
                float(0.5 * std::sin(phase) + 0.3 * bright * std::sin(5 * phase));
        }
    writeWav(pack.getChildFile("&Table.wav"), table, {});
}

std::vector<BenchSound> generatorSounds() {
    using enum OscillatorType;
    // The order here is the order of the sounds in the list; the labels are looked up separately.
    const std::pair<OscillatorType, const char*> generators[] = {{virtualAnalog, "OSC/BASIC_SAW"},
                                                                 {sample, loopName},
                                                                 {timeStretch, loopName},
                                                                 {wavetable, wavetableName},
                                                                 {retro, loopName},
                                                                 {cloud, loopName},
                                                                 {fm, ""},
                                                                 {grain, loopName}};
    // Indexed by the value of the OscillatorType, not by the position in `generators`. A new type
    // needs its label at its own number, or the lookup gives a wrong one or leaves the array.
    const char* names[] = {"virtual analog", "sample", "time stretch", "wavetable",
                           "retro",          "cloud",  "FM",           "grain"};
    std::vector<BenchSound> sounds;
    for (const auto& [type, name] : generators)
        sounds.push_back({fmt::format("generator: {}", names[int(type)]),
                          [type, name](OS_PRESET& image) { playOneSample(image, type, name); }});
    // The time stretcher's other two modes work in ways of their own.
    for (const auto& [mode, name] :
         {std::pair{TimeStretchMode::solo, "solo"}, std::pair{TimeStretchMode::pro, "pro"}})
        sounds.push_back(
            {fmt::format("generator: time stretch, {} mode", name), [mode](OS_PRESET& image) {
                 playOneSample(image, timeStretch, loopName);
                 // The plain time stretch sound above keeps the mode that resetPreset gives; these
                 // two differ from it in this field alone.
                 image.oscillators[0].stretchMode = mode;
             }});
    return sounds;
}

std::vector<BenchSound> filterSounds() {
    // Each label names a filter model, and one filter type stands for it.
    constexpr std::pair<FilterType, const char*> models[] = {
        {FilterType::ecoLowPass24, "state variable"},   {FilterType::qualityLowPass24, "multimode"},
        {FilterType::combFeedbackPositive, "comb"},     {FilterType::ladderLowPass24, "ladder"},
        {FilterType::vintageLowPass24, "analog model"}, {FilterType::vowel, "vowel"}};
    std::vector<BenchSound> sounds;
    for (const auto& [type, name] : models)
        sounds.push_back({fmt::format("filter: {}", name), [type](OS_PRESET& image) {
                              // The filter's other fields keep their reset values, so these sounds
                              // differ from each other in the type alone.
                              auto& filter = image.layers.front().filters.front();
                              filter.enabled = 1;
                              filter.type = type;
                          }});
    return sounds;
}

std::vector<BenchSound> effectSounds() {
    std::vector<BenchSound> sounds;
    for (const auto id : OSHelpers::FX::getAllFXIds()) {
        // Inserts are left out because the loop below goes through them by type. An id with an EQ
        // band index above 0 is skipped too, so of the bands only the first is played.
        if (OSHelpers::FX::isInsert(id) || OSHelpers::FX::getEqBandIndex(id) > 0)
            continue;
        sounds.push_back(
            {fmt::format("effect: {}", OSHelpers::FX::getSlotId(id)), [id](OS_PRESET& image) {
                 image.mainGroup().properties.enabled = 1;
                 // The group is enabled as well as given the effect, and nothing else in the init
                 // sound changes.
                 OSHelpers::FX::addToChain(image.mainGroup().chain, id);
             }});
    }
    // Goes through the insert types by number, so `insertTypes` must list them in the order of the
    // InsertType values.
    for (int type = 0; type < numInsertTypes; ++type)
        sounds.push_back(
            {fmt::format("insert: {}", insertTypes[size_t(type)].name), [type](OS_PRESET& image) {
                 auto& chain = image.mainGroup().chain;
                 image.mainGroup().properties.enabled = 1;
                 // Each type is played in the same slot: insert1 goes into the chain, and the type
                 // is then set in the first insert record.
                 OSHelpers::FX::addToChain(chain, FXId::insert1);
                 chain.inserts.front().properties.type = InsertType(type);
             }});
    return sounds;
}

// Switches the filter on without choosing a type, so it is the one that resetPreset leaves.
Edit loopedSampleWithFilter() {
    return [](OS_PRESET& image) {
        playOneSample(image, OscillatorType::sample, loopName);
        image.layers.front().filters.front().enabled = 1;
    };
}

// Changes the voice limit and nothing else, so it can be applied to an image together with another
// edit.
Edit mostVoices() {
    return [](OS_PRESET& image) { image.properties.polyphony = maxPolyphony; };
}

} // namespace Kivo::bench
