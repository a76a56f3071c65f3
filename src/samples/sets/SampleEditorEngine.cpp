/*
 * Keeps one sample set open for editing and ties together its records, file, decoded audio and
 * preview. Loading empties everything first and then fills the records, while adopting takes
 * records and audio that are already decoded. The preview reads straight from the cached buffers,
 * so it is stopped before they are released. The records are overwritten in place and never
 * reallocated, because the audio cache and outside callers hold references to them.
 */
#include "samples/sets/SampleEditorEngine.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "samples/sets/SetFile.h"

#include <numeric>

using namespace Kivo;

juce::File OSHelpers::Samples::getSettingsFolder() {
    return Paths::productDataFolder();
}

SampleEditorEngine::SampleEditorEngine(std::function<juce::String(int)> getNoteName)
    : getNoteName(std::move(getNoteName)) {}

void SampleEditorEngine::setFile(const juce::File& newFile) {
    // The exchange returns the old file, and by the time of the comparison the right side holds
    // the new one. Setting the same file again therefore tells nobody.
    if (std::exchange(file, newFile) != file)
        listeners.call(&Listener::fileChanged, *this);
}

Result<> SampleEditorEngine::loadFile(bool decodeAll) {
    // Done before reading, so that a failure leaves default records and no old audio. The file
    // itself is kept.
    reset();
    const auto stored = readSampleSet(file);
    if (!stored) {
        // Only a file long enough to hold a set is guarded against saving. A missing or very short
        // one may be written over.
        if (file.getSize() >= minSampleSetSize)
            unreadableFile = file;
        Logging::log(stored.error(), LogLevel::error);
        return Error{stored.error()};
    }

    *settings = **stored;
    // Must follow the copy of the records, which supply both the paths and the normalise flags
    // that decoding uses.
    if (decodeAll)
        loadAllSampleBuffers();
    return {};
}

Result<> SampleEditorEngine::saveFile() {
    if (!hasFile())
        return Error{"There is no file to save the sample set to"};

    // A guarded file that has since been deleted may be written again, as there is nothing left to
    // lose.
    const auto saved = file == unreadableFile && file.exists()
                           ? Error{"Cannot write " + file.getFullPathName() +
                                   ": it holds a set that could not be read"}
                           : writeSampleSet(file, *settings);
    if (!saved)
        Logging::log(saved.error(), LogLevel::error);
    else
        unreadableFile = juce::File();
    return saved;
}

void SampleEditorEngine::clear() {
    file = juce::File();
    reset();
}

void SampleEditorEngine::adopt(const juce::File& newFile, const SAMPLE_SETTINGS& records,
                               SetAudio& decoded) {
    // Taking over the other cache frees the old buffers, one of which the preview may be reading.
    preview.stop();
    *settings = records;
    audio.takeFrom(decoded);
    ++audioGeneration;
    unreadableFile = juce::File();
    file = juce::File(); // so that the listeners always hear of it
    setFile(newFile);
}

void SampleEditorEngine::reset() {
    preview.stop(); // it plays from the audio that is about to go
    audio.clear();
    ++audioGeneration;
    resetToDefaults(*settings);
    unreadableFile = juce::File();
}

// Goes through unused zones too. Empty paths return at once, and files shared by several zones are
// decoded once.
void SampleEditorEngine::loadAllSampleBuffers() {
    for (const auto& variation : settings->variations)
        for (const auto& zone : variation.zones)
            getSampleBuffer(zone.path.toString());
}

void SampleEditorEngine::startPreview(const SAMPLE_PRESET& zone) {
    const auto fileName = zone.path.toString();
    if (const auto* buffer = getSampleBuffer(fileName)) {
        // Stored positions may lie past the end of a file that has become shorter, and the player
        // needs a range within the audio.
        const auto limited = limitedToAudio(zone, buffer->getNumSamples());
        preview.start(*buffer, {limited.start, limited.end}, getSampleInfo(fileName).sampleRate);
    }
}

// May decode the file if it is not cached yet. The limited range is compared, so moving the zone's
// start or end during a preview makes this false.
bool SampleEditorEngine::isPreviewing(const SAMPLE_PRESET& zone) {
    const auto* buffer = getSampleBuffer(zone.path.toString());
    if (buffer == nullptr)
        return false;
    const auto limited = limitedToAudio(zone, buffer->getNumSamples());
    return preview.isPlaying(*buffer, {limited.start, limited.end});
}

std::vector<SampleEditorEngine::ExportLibrary> SampleEditorEngine::getExportLibraries() const {
    const auto listed = libraryList ? libraryList() : std::vector<ExportLibrary>();
    // Packs of one name keep the list's order, so that the last of them is the one exported to.
    std::vector<size_t> order(listed.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // The index in the pair breaks ties between equal names: a list of B, A, B is ordered as 1, 0,
    // 2.
    std::ranges::sort(order, std::less(), [&](size_t i) { return std::pair(listed[i].name, i); });
    std::vector<ExportLibrary> libraries;
    for (const size_t i : order)
        libraries.push_back(listed[i]);
    return libraries;
}

juce::StringArray SampleEditorEngine::getLibraryNames() const {
    juce::StringArray names;
    for (const auto& library : getExportLibraries())
        names.add(library.name);
    return names;
}

// Without an engine the layer and oscillator are dropped as well, and both go back to -1.
void SampleEditorEngine::setSelection(OS* engine, int layer, int oscillator) {
    selection = engine != nullptr ? Selection{engine, layer, oscillator} : Selection{};
}
