#include "samples/sets/SampleEditorEngine.h"

#include "base/Logging.h"
#include "base/files/JsonFile.h"
#include "base/files/Paths.h"
#include "samples/sets/SetFile.h"

using namespace Kivo;

juce::File OSHelpers::Samples::getSettingsFolder() {
    return Paths::productDataFolder();
}

SampleEditorEngine::SampleEditorEngine(std::function<juce::String(int)> getNoteName)
    : getNoteName(std::move(getNoteName)) {
    loadContentProperties();
}

void SampleEditorEngine::setFile(const juce::File& newFile) {
    if (std::exchange(file, newFile) != file)
        listeners.call(&Listener::fileChanged, *this);
}

Result<> SampleEditorEngine::loadFile(bool decodeAll) {
    reset();
    const auto stored = readSampleSet(file);
    if (!stored) {
        if (file.getSize() >= minSampleSetSize)
            unreadableFile = file;
        Logging::log(stored.error(), LogLevel::error);
        return Error{stored.error()};
    }

    *settings = **stored;
    if (decodeAll)
        loadAllSampleBuffers();
    return {};
}

Result<> SampleEditorEngine::saveFile() {
    if (!hasFile())
        return Error{"There is no file to save the sample set to"};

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

void SampleEditorEngine::loadAllSampleBuffers() {
    for (const auto& variation : settings->variations)
        for (const auto& zone : variation.zones)
            getSampleBuffer(zone.path.toString());
}

void SampleEditorEngine::startPreview(const SAMPLE_PRESET& zone) {
    const auto fileName = zone.path.toString();
    if (const auto* buffer = getSampleBuffer(fileName)) {
        const auto limited = limitedToAudio(zone, buffer->getNumSamples());
        preview.start(*buffer, {limited.start, limited.end}, getSampleInfo(fileName).sampleRate);
    }
}

bool SampleEditorEngine::isPreviewing(const SAMPLE_PRESET& zone) {
    const auto* buffer = getSampleBuffer(zone.path.toString());
    if (buffer == nullptr)
        return false;
    const auto limited = limitedToAudio(zone, buffer->getNumSamples());
    return preview.isPlaying(*buffer, {limited.start, limited.end});
}

juce::StringArray SampleEditorEngine::getLibraryNames() const {
    juce::StringArray names;
    for (const auto& library : contentProperties)
        names.add(library.name);
    return names;
}

void SampleEditorEngine::setSelection(OS* engine, int layer, int oscillator) {
    selection = engine != nullptr ? Selection{engine, layer, oscillator} : Selection{};
}

void SampleEditorEngine::loadContentProperties() {
    const auto list = readJsonFile(
        OSHelpers::Samples::getSettingsFolder().getChildFile("content_properties.json"));
    if (!list || !list->is_array())
        return;

    for (const auto& library : *list) {
        const auto text = [&](const char* key) {
            const auto value = library.find(key);
            return value != library.end() && value->is_string()
                       ? decodeText(value->get_ref<const std::string&>())
                       : juce::String();
        };
        contentProperties.push_back({text("name"), text("preset_folders"), text("sample_folder")});
    }
    std::ranges::sort(contentProperties, std::less(), &ContentProperties::name);
}
