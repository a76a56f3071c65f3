/*
 * Runs the content tools over the installed example library and checks what they log and leave on
 * disk. The fixture installs the library first, then the tests find the pack by its preset folder,
 * as the tools do. Each tool test captures the log, runs one or more batch tools and expects no
 * errors, then looks at the files: extracted banks, unchanged presets, the statistics report or
 * untouched previews.
 */
#include "library/previews/PreviewPaths.h"
#include "support/Folders.h"
#include "tools/ContentTools.h"
#include "tools/PresetProcessor.h"
#include "tools/ToolFixture.h"
#include "tools/XpStats.h"

using namespace Kivo;
using namespace Kivo::test;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// The library that the build makes and the install copies, with its records, in place before
/// the engine reads them.
struct Installed {
    // An `EXPECT`, since a constructor cannot return early from an `ASSERT`; the test still runs
    // after a failed install.
    Installed() { EXPECT_TRUE(installExampleLibrary()); }
};

/// The content tools over the example library itself, as the librarian's menu starts them on its
/// factory folder.
struct ExampleLibrary : Installed, ToolTest {
    // Static, so that the lambdas in the table of tools can use it without capturing the fixture.
    static constexpr char folder[] = "L5 Factory Presets";

    /// The pack's sample folder as the batch dialog and "Extract LMR" look it up.
    juce::String sampleFolder() const {
        // Empty when no record names the preset folder.
        const auto record = engine.getPresetCatalogue().findExpansionByPresetFolder(folder);
        return record ? record->sampleFolder : juce::String();
    }

    static juce::Array<juce::File> presets() {
        return Preset_Processor::listPresetFiles(presetsFolder().getChildFile(folder));
    }
};

TEST_F(ExampleLibrary, TheRecordNamesThePackWithItsSampleFolderForTheTools) {
    const auto record = engine.getPresetCatalogue().findExpansionByPresetFolder(folder);
    ASSERT_TRUE(record) << "every tool looks the pack up by its preset folder";
    EXPECT_EQ(record->name, folder);
    EXPECT_TRUE(record->logo.isNotEmpty());
    EXPECT_TRUE(samplesFolder().getChildFile(record->sampleFolder).isDirectory());
    EXPECT_FALSE(presets().isEmpty());
}

TEST_F(ExampleLibrary, ExtractLMRWritesEveryBankOfThePackAsWavFiles) {
    const auto samples = samplesFolder().getChildFile(sampleFolder());
    const auto banks = samples.findChildFiles(juce::File::findFiles, false, "*.lmr");
    // Without a bank the loop at the end would check nothing and pass.
    ASSERT_FALSE(banks.isEmpty());
    const LogCapture log;
    runTool([&](auto onProgress, auto onItem) {
        return batchExtractLMR(engine, {sampleFolder()}, onProgress, onItem);
    });
    EXPECT_THAT(log.errors(), IsEmpty());
    // A wavetable comes out as one file, a multisample as a folder of zones.
    const auto written = samples.getChildFile("wav_out");
    for (const auto& bank : banks) {
        const auto stem = bank.getFileNameWithoutExtension();
        // For `Pad.lmr` this takes `wav_out/Pad.wav`, or at least one WAV file at any depth under
        // `wav_out/Pad`. A folder that is missing lists no files, so a bank that wrote nothing
        // fails.
        EXPECT_TRUE(written.getChildFile(stem + ".wav").existsAsFile() ||
                    !written.getChildFile(stem)
                         .findChildFiles(juce::File::findFiles, true, "*.wav")
                         .isEmpty())
            << bank.getFileName();
    }
}

TEST_F(ExampleLibrary, EveryToolOverThePackLoadsEveryPresetWithItsSamplesAndFindsNoFault) {
    // One signature for all the tools lets the loop below run them alike; the first has no use for
    // the second callback.
    const struct {
        const char* tool;
        std::function<bool(OS&, ProgressCallback, ProgressCallback)> start;
    } tools[] = {
        {"Batch Process Expansion",
         [](OS& os, ProgressCallback onProgress, ProgressCallback) {
             return batchProcessExpansion(
                 os, folder, {.optimize = true, .detectUnusedSamples = true, .simulate = true},
                 onProgress);
         }},
        {"Check Presets for Errors",
         [](OS& os, ProgressCallback onProgress, ProgressCallback onItem) {
             return batchErrorCheckExpansion(os, true, false, {folder}, onProgress, onItem);
         }},
        {"Generate XP Stats",
         [](OS& os, ProgressCallback onProgress, ProgressCallback onItem) {
             return batchGenerateXpStats(os, {folder}, onProgress, onItem);
         }},
    };
    // The first preset stands for the pack. Its hash is taken once, before any tool runs, and
    // compared after each, so the first trace that fails names the tool that changed it.
    const auto before = hashOf(presets()[0]);
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.tool);
        const LogCapture log;
        runTool(
            [&](auto onProgress, auto onItem) { return tool.start(engine, onProgress, onItem); });
        EXPECT_THAT(log.errors(), IsEmpty());
        EXPECT_EQ(hashOf(presets()[0]), before) << "nothing is saved over the pack";
    }
    // The newlines on both sides make each match a whole line: `XPs=1` is not found in `XPs=12`.
    const auto report = xpStatsFile().loadFileAsString().toStdString();
    EXPECT_THAT(report, AllOf(HasSubstr("\nXPs=1\n"),
                              HasSubstr("\nPresets=" + std::to_string(presets().size()) + "\n")));
}

TEST_F(ExampleLibrary, EveryPresetShipsARenderedPreviewSoGeneratePreviewsRendersNone) {
    std::vector<std::pair<juce::File, juce::Time>> previews;
    for (const auto& preset : presets()) {
        SCOPED_TRACE(preset.getFileName());
        const auto preview = contentPreviewFileFor(PreviewFolders::current(), preset);
        // Levelled as the render levels every preview, and seconds long.
        const auto measured = measurePreview(preview);
        // Fatal, because the next lines read the measurement, which is empty if there is none.
        ASSERT_TRUE(measured);
        EXPECT_GT(measured->first, 44100);
        // Anything from -20 to -18 passes.
        EXPECT_NEAR(measured->second, -19.0f, 1.0f);
        // The time is noted before the tool runs, to be compared with the file's time afterwards.
        previews.emplace_back(preview, preview.getLastModificationTime());
    }
    const LogCapture log;
    runTool([&](auto onProgress, auto onItem) {
        return batchGeneratePreviews(engine, {folder}, onProgress, onItem);
    });
    EXPECT_THAT(log.errors(), IsEmpty());
    // The time is read from the disk again here, so a preview that was written anew shows a later
    // one.
    for (const auto& [preview, time] : previews)
        EXPECT_EQ(preview.getLastModificationTime(), time) << preview.getFileName();
}

} // namespace
