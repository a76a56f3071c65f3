/// A playing processor over a library of its own, with content packs made by the product's own
/// writers: preset files saved by the engine, sample banks coded by the bank writer, and a local
/// record of the packs. A tool is run to its end, and what it reported is kept.
#pragma once

#include "base/codec/Hashes.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/ProcessorFixture.h"
#include "library/previews/loudness/LoudnessMeter.h"
#include "library/tags/ContentProperties.h"
#include "presets/ResetPreset.h"
#include "samples/bank/BankWriter.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"
#include "tools/ToolProgress.h"

#include <gmock/gmock.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <nlohmann/json.hpp>

namespace Kivo::test {

/// The preview's length in frames and its integrated loudness in LUFS; nothing when it does not
/// decode.
inline std::optional<std::pair<int, float>> measurePreview(const juce::File& preview) {
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(preview));
    if (reader == nullptr)
        return std::nullopt;
    juce::AudioBuffer<float> audio(int(reader->numChannels), int(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    LoudnessMeter meter;
    meter.prepare(audio.getNumChannels(), audio.getNumSamples(), 10, reader->sampleRate);
    meter.process(audio);
    return std::pair{audio.getNumSamples(), meter.getIntegratedLoudness()};
}

inline SampleRecord zoneRecord(int root, int low, int high, uint8_t flags = 0,
                               int32_t loopStart = 0, uint32_t rate = 44100) {
    return {{rate, 0, loopStart, int8_t(root), int8_t(low), int8_t(high), flags}, "z"};
}

struct ToolTest : ProcessorTest {
    ToolTest() {
        samplesFolder().createDirectory();
        presetsFolder().createDirectory();
        userPresets().createDirectory();
    }

    ~ToolTest() override {
        engine.getToolJobs().stop();
        pumpMessages(20);
    }

    static juce::File samplesFolder() { return Paths::folder(Paths::InLibrary::samples); }
    static juce::File presetsFolder() { return Paths::folder(Paths::InLibrary::presets); }
    static juce::File userPresets() { return Paths::folder(Paths::InUserFolder::presets); }

    struct PackRecord {
        juce::String name, presetFolders, sampleFolder;
    };

    /// Writes the local record of the packs and has the catalogue read it.
    void writePackRecords(std::initializer_list<PackRecord> records) const {
        auto document = nlohmann::json::array();
        for (int id = 1; const auto& record : records)
            document.push_back({{"id", id++},
                                {"name", record.name.toStdString()},
                                {"logo", "logo"},
                                {"preset_folders", record.presetFolders.toStdString()},
                                {"sample_folder", record.sampleFolder.toStdString()}});
        Paths::productDataFolder()
            .getChildFile(contentPropertiesFileName)
            .replaceWithText(document.dump());
        engine.getPresetCatalogue().loadContentProperties();
    }

    /// A bank in a pack's sample folder, whose zone i holds frames counting up from 100 * i.
    static juce::File writeBank(const juce::String& pack, const juce::String& stem,
                                std::vector<std::vector<SampleRecord>> variations,
                                std::vector<int> lengths = {},
                                uint32_t version = currentFormatVersion) {
        std::vector<BankVariation> coded;
        int zone = 0;
        for (const auto& variation : variations) {
            auto& samples = coded.emplace_back();
            for (const auto& record : variation) {
                const int length = lengths.empty() ? 64 : lengths[size_t(zone) % lengths.size()];
                const auto left = countingFrames(length, 100 * zone);
                const auto right = countingFrames(length, -100 * zone);
                const bool stereo = record.header.flags & SampleHeader::stereoFlag;
                samples.push_back(*codeSample(record, left, stereo ? right : Frames(), version));
                ++zone;
            }
        }
        const auto file = samplesFolder().getChildFile(pack).getChildFile(stem + ".lmr");
        file.getParentDirectory().createDirectory();
        writeBytes(file, encodeBank(coded, version, (pack + "/" + stem).toStdString()));
        // File times count in whole seconds: an extraction in the same second is no newer.
        file.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::hours(1));
        return file;
    }

    /// One enabled layer that plays oscillator 0, a saw, through the main group.
    static void makeSimpleSound(OS_PRESET& image) {
        resetPreset(image, false);
        image.layers[0].properties.enabled = 1;
        image.layers[0].sources.plays[0] = 1;
        image.mainGroup().properties.enabled = 1;
    }

    /// Saves a preset of the simple sound, changed by `edit`, into a folder below the presets.
    juce::File savePreset(const juce::String& folder, const juce::String& name,
                          const std::function<void(OS_PRESET&)>& edit = {}) {
        {
            const std::scoped_lock held(engine);
            makeSimpleSound(image);
            image.properties.name.assign(name);
            if (edit)
                edit(image);
        }
        const auto file = presetsFolder().getChildFile(folder).getChildFile(name + ".fxp");
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE(engine.saveFxpFile(file));
        return file;
    }

    /// Puts a sound of the user's own in place, and keeps its bank state.
    void setUserSound() {
        {
            const std::scoped_lock held(engine);
            makeSimpleSound(image);
            image.properties.name.assign("My Own Sound");
            image.layers[0].properties.name.assign("mine");
            image.ampMod.pan = 40;
            engine.instanceRecords().sound.ampModLock.bits |= SectionLock::lockedBit;
        }
        setState(*processor, stateOf(*processor));
        userState = engine.getChunk(false);
    }

    /// The same with a sound that plays a sample, half a second long, of a bank "Pack/Grand".
    void setUserSampleSound() {
        writeBank("Pack", "Grand", {{zoneRecord(60, 0, 127)}}, {22050});
        {
            const std::scoped_lock held(engine);
            makeSimpleSound(image);
            image.oscillators[0].type = OscillatorType::sample;
            image.oscillatorNames[0].path.assign("Pack/Grand");
        }
        setState(*processor, stateOf(*processor));
        userState = engine.getChunk(false);
    }

    /// Starts a tool through `start`, which gets the two callbacks, and waits for its end.
    void runTool(const std::function<bool(ProgressCallback, ProgressCallback)>& start) {
        overall.clear();
        items.clear();
        ASSERT_TRUE(start([this](float value) { overall.push_back(value); },
                          [this](float value) { items.push_back(value); }));
        ASSERT_TRUE(pumpUntil([&] { return !engine.getToolJobs().isRunning(); }));
        pumpMessages(20);
    }

    static uint64_t hashOf(const juce::File& file) {
        juce::MemoryBlock data;
        file.loadFileAsData(data);
        return xxHash64(asBytes(data.getData(), data.getSize()));
    }

    Bytes userState;
    std::vector<float> overall, items;
};

} // namespace Kivo::test
