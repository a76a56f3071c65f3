#include "tools/ContentTools.h"
#include "tools/ExpansionCleanup.h"
#include "tools/ToolFixture.h"

using namespace Kivo;
using namespace Kivo::test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

void useSample(OS_PRESET& image, int slot, const char* name, int layer = 0) {
    image.oscillators[size_t(slot)].type = OscillatorType::sample;
    image.oscillatorNames[size_t(slot)].path.assign(name);
    image.layers[size_t(layer)].sources.plays[size_t(slot)] = 1;
}

/// A pack "Pads" over the sample folder "PadSamples", whose record also lists "PadsExtra", and a
/// sample of another pack that one preset borrows.
struct Cleanup : ToolTest {
    Cleanup() {
        writePackRecords({{"Warm Pads", "Pads,PadsExtra", "PadSamples"}});
        for (const auto* stem : {"Used", "Spare", "Kept"})
            writeBank("PadSamples", stem, {{zoneRecord(60, 0, 127)}});
        writeBank("Other", "Foreign", {{zoneRecord(60, 0, 127)}});

        muted = savePreset("Pads", "Muted", [](OS_PRESET& image) {
            useSample(image, 0, "PadSamples/Used");
            for (const int slot : {1, 2})
                image.oscillatorNames[size_t(slot)].path.assign("OSC/BASIC_SAW");
            image.layers[0].sources.plays[1] = 1;
            image.oscillators[1].mute = 1;
            image.layers[1].properties.enabled = 1;
            image.layers[1].sources.plays[2] = 1;
            image.layers[1].properties.mute = 1;
            image.layers[0].properties.fxGroup = 3;
            image.fxGroups[3].properties.enabled = 1;
        });
        foreign = savePreset("Pads", "Foreign",
                             [](OS_PRESET& image) { useSample(image, 0, "Other/Foreign"); });
        extra = savePreset("PadsExtra", "Extra",
                           [](OS_PRESET& image) { useSample(image, 0, "PadSamples/Kept"); });
        setUserSound();
    }

    void process(Preset_ProcessorOptions options, const juce::String& product = "Pads") {
        runTool([&](auto onProgress, auto) {
            return batchProcessExpansion(engine, product, options, onProgress);
        });
    }

    /// Loads a saved preset as it is, with nothing of the user's sound.
    OS_PRESET& reload(const juce::File& file) {
        engine.instanceRecords().sound.ampModLock = {};
        EXPECT_TRUE(engine.loadFxpFile(file));
        return image;
    }

    juce::File sample(const juce::String& path) const { return samplesFolder().getChildFile(path); }

    juce::File muted, foreign, extra;
};

TEST_F(Cleanup, WithoutOptimizeEveryRuleOnlyReportsAndThePresetsKeepTheirSound) {
    const LogCapture log;
    process({});
    EXPECT_EQ(engine.getChunk(false), userState);
    const auto errors = log.errors();
    EXPECT_THAT(errors, Contains("Oscillator 1 'OSC/BASIC_SAW' is MUTED!"));
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("Layer 1 '"), HasSubstr("' is MUTED!"))));
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("FXGroup 3 '"), HasSubstr("' is EMPTY!"))));
    EXPECT_THAT(overall.front(), 0.0f);
    EXPECT_THAT(overall.back(), 1.0f);

    const auto& saved = reload(muted);
    EXPECT_EQ(saved.oscillators[1].mute, 1);
    EXPECT_EQ(saved.layers[1].properties.enabled, 1);
    EXPECT_EQ(saved.properties.folder.toString(), "Warm Pads");
}

TEST_F(Cleanup, WithOptimizeItRepairsGathersForeignSamplesAndSetsUnusedOnesAside) {
    const LogCapture log;
    process({.optimize = true});
    EXPECT_EQ(engine.getChunk(false), userState);

    const auto& cleaned = reload(muted);
    EXPECT_EQ(cleaned.layers[0].sources.plays[1], 0);
    EXPECT_EQ(cleaned.oscillators[1].mute, 0);
    EXPECT_EQ(cleaned.layers[1].properties.enabled, 0);
    EXPECT_EQ(cleaned.layers[0].properties.fxGroup, mainFxGroup);
    EXPECT_EQ(cleaned.fxGroups[3].properties.enabled, 0);

    EXPECT_EQ(reload(foreign).oscillatorNames[0].path.toString(), "PadSamples/Foreign");
    EXPECT_THAT(log.lines(LogLevel::info),
                Contains(R"(path fixed from "Other/Foreign" to "PadSamples/Foreign")"));
    EXPECT_TRUE(sample("Other/Foreign.lmr").existsAsFile());
    EXPECT_TRUE(sample("PadSamples/Foreign.lmr").existsAsFile());

    // "Kept" is played only by the pack's other preset folder.
    EXPECT_THAT(log.lines(LogLevel::info),
                Contains(R"(found 1 unused sample(s) in "PadSamples/".)"));
    EXPECT_TRUE(sample("PadSamples/unused/Spare.lmr").existsAsFile());
    for (const auto* stem : {"Used", "Kept", "Foreign"})
        EXPECT_TRUE(sample("PadSamples").getChildFile(juce::String(stem) + ".lmr").existsAsFile());
}

TEST_F(Cleanup, SimulateChangesNoPresetAndMovesNoSample) {
    const auto before = std::vector{hashOf(muted), hashOf(foreign), hashOf(extra)};
    const LogCapture log;
    process({.optimize = true, .simulate = true});
    EXPECT_EQ((std::vector{hashOf(muted), hashOf(foreign), hashOf(extra)}), before);
    EXPECT_THAT(log.lines(LogLevel::info), Contains(HasSubstr("found 1 unused sample(s)")));
    EXPECT_TRUE(sample("PadSamples/Spare.lmr").existsAsFile());
    EXPECT_FALSE(sample("PadSamples/unused").exists());
}

TEST_F(Cleanup, OptimizeWithoutARecordIsRefusedBeforeAnyPreset) {
    writePackRecords({});
    const auto before = hashOf(muted);
    const LogCapture log;
    process({.optimize = true});
    EXPECT_THAT(log.errors(), ElementsAre(R"(destination folder "" does not exist!)",
                                          "Please make sure the destination expansion has been "
                                          "downloaded via the cloud app"));
    EXPECT_EQ(hashOf(muted), before);
    EXPECT_THAT(overall, ElementsAre(0.0f, 1.0f));
}

TEST_F(Cleanup, ATargetOfTheSameNameWithOtherBytesIsNeverTakenAndStopsTheSweep) {
    writeBank("PadSamples", "Foreign", {{zoneRecord(50, 0, 127)}}, {80});
    const auto before = hashOf(foreign);
    const LogCapture log;
    process({.optimize = true});
    EXPECT_THAT(log.errors(), Contains(HasSubstr(R"(couldn't copy file "Other/Foreign")")));
    EXPECT_THAT(log.errors(), Contains("processing error preset: Pads/Foreign"));
    EXPECT_THAT(log.errors(), Contains("couldn't detect unused samples because 1 preset(s) were "
                                       "skipped due to processing errors."));
    EXPECT_EQ(hashOf(foreign), before);
    EXPECT_TRUE(sample("PadSamples/Spare.lmr").existsAsFile());
}

TEST_F(Cleanup, AReferenceThatLeadsOutOfTheSamplesIsAMissingSource) {
    const auto outside = savePreset("Pads", "Outside", [](OS_PRESET& image) {
        useSample(image, 0, "PadSamples/Used");
        image.oscillators[1].type = OscillatorType::sample;
        image.oscillatorNames[1].path.assign("Other/../../Presets/Pads/Muted");
        image.layers[0].sources.plays[1] = 1;
    });
    ExpansionCleanupState state(engine, {.optimize = true}, "PadSamples/", {});
    ASSERT_TRUE(engine.loadFxpFile(outside));
    const LogCapture log;
    EXPECT_EQ(cleanUpPreset(state, image), Preset_Processor::ProcessResult::Error);
    EXPECT_THAT(log.errors(),
                ElementsAre(R"(source file "Other/../../Presets/Pads/Muted" doesn't exist)"));
    EXPECT_EQ(state.errorCount, 1);
}

TEST_F(Cleanup, OnlyTheLeadingFolderOfAReferenceIsReplaced) {
    writeBank("Pad", "Warm Pad/x", {{zoneRecord(60, 0, 127)}});
    ExpansionCleanupState state(engine, {.optimize = true}, "PadSamples/", {});
    {
        const std::scoped_lock held(engine);
        makeSimpleSound(image);
        useSample(image, 0, "Pad/Warm Pad/x");
    }
    EXPECT_EQ(cleanUpPreset(state, image), Preset_Processor::ProcessResult::Save);
    EXPECT_EQ(image.oscillatorNames[0].path.toString(), "PadSamples/Warm Pad/x");
    EXPECT_TRUE(sample("PadSamples/Warm Pad/x.lmr").existsAsFile());
    EXPECT_TRUE(state.usedSamples.contains("Warm Pad/x"));
}

} // namespace
