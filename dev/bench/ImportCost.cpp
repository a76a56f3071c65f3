/*
 * Writes synthetic recordings into the user's samples folder, times imports, updates, an export
 * and a wavetable import with them, and removes its two working folders at the end. The helpers
 * build their input before the clock starts, and the figures are divided by the passes or by the
 * seconds of audio. Zones refer to their recording by name, so the file has to be written before a
 * set of zones is built.
 */
#include "ImportCost.h"

#include "Measure.h"
#include "base/files/Paths.h"
#include "samples/import/ImportJob.h"
#include "samples/import/SetExport.h"
#include "samples/import/WavetableImport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sets/SetDecoding.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace Kivo::bench {
namespace {

constexpr double rate = 44100.0;
// importShare divides by this length too, so the recording given to it must be exactly this long.
constexpr double fileSeconds = 10.0;

/// Ten seconds of a plucked tone, struck again every second, in stereo.
juce::File writeRecording(const juce::File& folder, const juce::String& name, double seconds) {
    const int frames = int(seconds * rate);
    juce::AudioBuffer<float> audio(2, frames);
    for (int i = 0; i < frames; ++i) {
        // The decay starts again with each whole second while the sines run on: frame 66150 gives
        // t = 0.5 and an envelope of exp(-2), about 0.14.
        const double t = double(i % int(rate)) / rate;
        const double tone =
            std::exp(-4.0 * t) *
            (std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * i / rate) +
             0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * 660.0 * i / rate));
        audio.setSample(0, i, float(0.6 * tone));
        audio.setSample(1, i, float(0.5 * tone));
    }
    const auto file = folder.getChildFile(name);
    // JUCE opens an existing file for appending, so an old one is removed first.
    file.deleteFile();
    folder.createDirectory();
    // The writer takes over the stream; as a temporary it is destroyed at the end of this
    // statement, which completes the file before it is returned.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), rate, 2, 16, {},
                                               0))
        ->writeFromAudioSampleBuffer(audio, 0, frames);
    return file;
}

const auto noteName = [](int note) { return juce::String(note); };

double importShare(const juce::File& recording, int repeats, IMPORT_SETTINGS options) {
    const std::atomic<bool> stop = false;
    double seconds = 0.0;
    for (int i = 0; i < repeats; ++i) {
        auto set = std::make_unique<OSHelpers::Samples::SetCopy>(juce::File(), noteName);
        set->settings->importOptions = options;
        const double start = threadSeconds();
        const auto outcome =
            OSHelpers::Samples::runImport({{recording}, -1, std::move(set)}, [](float) {}, stop);
        // The time is taken before the result's folder is deleted, so the clean-up is not counted;
        // an import that gave no set has no folder to name here.
        seconds += threadSeconds() - start;
        if (outcome.set != nullptr)
            outcome.set->file.getParentDirectory().deleteRecursively();
    }
    return seconds / (repeats * fileSeconds);
}

/// A set of this many zones, each a second of the recording.
std::unique_ptr<SampleEditorEngine> setOfZones(const juce::File& folder, int zones) {
    auto set = std::make_unique<SampleEditorEngine>(noteName);
    set->setFile(folder.getChildFile("Bench.sample"));
    auto& settings = set->getSettings();
    const int perVariation = std::min(zones, 128);
    // Rounds up: 200 zones at 128 each give (200 + 127) / 128 = 2 variations. At least one zone is
    // needed, as the count is also the divisor.
    settings.prop.numVariations = uint8_t((zones + perVariation - 1) / perVariation);
    for (int zone = 0; zone < zones; ++zone) {
        auto& variation = settings.variations[size_t(zone / perVariation)];
        auto& stored = variation.zones[variation.prop.numZones++];
        stored.path.assign("tone.wav");
        stored.sampleRate = uint32_t(rate);
        // The zones take the file's ten seconds in turn: zone 13 starts at second 3, frame 132300,
        // and ends at 176400, within the file.
        stored.start = int(zone % 10 * rate);
        stored.end = stored.start + int(rate);
        stored.loopStart = stored.start + int(rate / 2);
        stored.loopOn = stored.crossfadeOn = 1;
        stored.crossfade = 2000;
        stored.rootKey = zone % perVariation;
    }
    set->loadAllSampleBuffers();
    return set;
}

double updateMs(const juce::File& folder, int zones, int repeats) {
    const auto set = setOfZones(folder, zones);
    const double start = threadSeconds();
    for (int i = 0; i < repeats; ++i)
        (void)OSHelpers::Samples::loadEditedSample(set->getSettings(), set->getAudio(), {});
    return (threadSeconds() - start) / repeats * 1e3;
}

} // namespace

ImportCost measureImports(int repeats) {
    ImportCost cost;
    const auto folder = Paths::folder(Paths::InUserFolder::samples).getChildFile("Bench");
    const auto recording =
        writeRecording(folder.getSiblingFile("Recordings"), "Pluck.wav", fileSeconds);
    IMPORT_SETTINGS plain;
    plain.loop = plain.xfade = plain.detectRoot = 0;
    cost.plainShare = importShare(recording, repeats, plain);
    // Each variant copies plain and switches on what it times, so that its figure can be set
    // against the plain one.
    auto sliced = plain;
    sliced.slice = 1;
    cost.slicedShare = importShare(recording, repeats, sliced);
    auto looped = plain;
    looped.loop = looped.xfade = 1;
    cost.loopedShare = importShare(recording, repeats, looped);
    auto pitched = plain;
    pitched.detectRoot = 1;
    cost.pitchedShare = importShare(recording, repeats, pitched);

    writeRecording(folder, "tone.wav", fileSeconds);
    cost.update16Ms = updateMs(folder, 16, repeats);
    cost.update128Ms = updateMs(folder, 128, repeats);

    const auto set = setOfZones(folder, 16);
    set->getSettings().prop.exportDestination.assign("User Samples");
    const double exportStart = threadSeconds();
    for (int i = 0; i < repeats; ++i)
        (void)OSHelpers::Samples::exportToLibrary(*set);
    // 16 zones of one second each make 16 seconds of audio a pass.
    cost.exportShare = (threadSeconds() - exportStart) / (repeats * 16.0);

    SampleEditorEngine wavetables(noteName);
    const auto table = writeRecording(folder.getSiblingFile("Recordings"), "Table.wav", 0.2);
    const double tableStart = threadSeconds();
    // Each pass clears the editor's set and deletes what was made, so that the next one starts the
    // same; both fall within the measured time.
    for (int i = 0; i < repeats; ++i) {
        const auto made = OSHelpers::Samples::importWavetable(wavetables, table);
        wavetables.clear();
        if (made)
            Paths::folder(Paths::InUserFolder::samples)
                .getChildFile(made->fromFirstOccurrenceOf("/", false, false))
                .deleteRecursively();
    }
    cost.wavetableMs = (threadSeconds() - tableStart) / repeats * 1e3;
    folder.getParentDirectory().getChildFile("Recordings").deleteRecursively();
    folder.deleteRecursively();
    return cost;
}

} // namespace Kivo::bench
