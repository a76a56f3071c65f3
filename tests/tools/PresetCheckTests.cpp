/*
 * Writes presets with known faults, runs the pack check over them and compares what it logs. The
 * batch tests go through runTool, which collects the progress values, and then look at the
 * findings, the files' hashes and the engine's state. One of them plays host on a second thread
 * while the check renders, to show that neither disturbs the other. The level test skips the batch
 * and calls renderAndMeasure itself, holding the engine's lock.
 */
#include "tools/ContentTools.h"
#include "tools/PresetCheck.h"
#include "tools/ToolFixture.h"

#include <thread>

using namespace Kivo;
using namespace Kivo::test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// What the check itself logged, without the loader's own lines.
std::vector<std::string> findings(const LogCapture& log) {
    // Warnings come before errors, whatever order they were logged in, so expected lists must be
    // written that way. The two prefixes are what tells the check's own lines from the loader's.
    std::vector<std::string> lines;
    for (const auto level : {LogLevel::warning, LogLevel::error})
        for (auto& line : log.lines(level))
            if (line.starts_with("Preset ") || line.starts_with("Very "))
                lines.push_back(std::move(line));
    return lines;
}

struct Check : ToolTest {
    void check(bool loadSamples, bool render, const juce::StringArray& products = {"Check"}) {
        runTool([&](auto onProgress, auto onItem) {
            return batchErrorCheckExpansion(engine, loadSamples, render, products, onProgress,
                                            onItem);
        });
    }

    juce::String pathOf(const juce::File& file) const { return file.getFullPathName(); }
};

TEST_F(Check, LogsExactlyTheFindingsOfEachPresetAndWritesNoFile) {
    writeBank("Pack", "Good", {{zoneRecord(60, 0, 127)}});
    // Sixty-four letters are not a bank, and the check is expected to call the file corrupt.
    samplesFolder().getChildFile("Pack/Bad.lmr").replaceWithText(std::string(64, 'x'));
    const auto wave = savePreset("Check", "Wave", [](OS_PRESET& image) {
        image.oscillatorNames[0].path.assign("OSC/NOT_A_WAVE");
        // This and the disabled filter modifier below give one warning each, in addition to the
        // error for the unknown wave.
        image.ampMod.pan = 3;
        image.filterMod.enabled = 0;
    });
    const auto clean = savePreset("Check", "Clean", [](OS_PRESET& image) {
        image.oscillators[0].type = OscillatorType::sample;
        // The folder on disk is "Pack". The reference differs in case and must still be found, so
        // this preset has no finding.
        image.oscillatorNames[0].path.assign("pack/Good");
        // Inactive: nothing is said about it.
        image.oscillatorNames[5].path.assign("OSC/NOPE");
    });
    savePreset("Check", "Solo", [](OS_PRESET& image) {
        // Silent while the other one is soloed: nothing is said about it either.
        image.oscillators[0].solo = 1;
        image.oscillatorNames[1].path.assign("OSC/NOT_HEARD");
        image.layers[0].sources.plays[1] = 1;
    });
    const auto bad = savePreset("Check", "Bad", [](OS_PRESET& image) {
        image.oscillators[0].type = OscillatorType::sample;
        image.oscillatorNames[0].path.assign("Pack/Bad");
    });
    const auto hashes = std::vector{hashOf(wave), hashOf(clean), hashOf(bad)};
    setUserSound();

    LogCapture log;
    check(true, false);
    // The two modifier warnings of Wave lead because warnings are gathered first. Among the errors
    // Bad comes before Wave, in the order of the names. Clean and Solo must not appear.
    EXPECT_THAT(findings(log),
                ElementsAre("Preset Check / Wave has an AMP MOD that is not left to default!",
                            "Preset Check / Wave has an FILTER MOD that is not left to default!",
                            "Preset Check / Bad uses sample Pack/Bad with error in osc 1 [File "
                            "Corrupt][" +
                                pathOf(bad).toStdString() + "]",
                            "Preset Check / Wave uses OSC OSC/NOT_A_WAVE that is unknown type in "
                            "osc 1 [" +
                                pathOf(wave).toStdString() + "]"));
    EXPECT_EQ((std::vector{hashOf(wave), hashOf(clean), hashOf(bad)}), hashes);
    EXPECT_EQ(engine.getChunk(false), userState);
    // There are four presets in the folder, so one of them is a quarter of the way.
    EXPECT_THAT(items, Contains(1.0f / 4));

    // Without samples, what the slots hold says nothing of these presets.
    log = {};
    check(false, false);
    EXPECT_THAT(log.errors(), Contains(HasSubstr("unknown type in osc 1")));
    // The broken bank of Bad was not loaded this time, so the check must not speak of it, while
    // the unknown wave needs no sample and is still found.
    EXPECT_THAT(log.errors(), Not(Contains(HasSubstr("with error in osc"))));
}

TEST_F(Check, TheRenderMeasuresEveryNoteAndPutsTheRateBack) {
    // Gives the host a rate to compare with after the render.
    processor->prepareToPlay(48000.0, processorBlockSize);
    // Two ways to be silent: here no layer is on, and below the output level is 0. Both must be
    // reported as very quiet and not as a failed measurement.
    savePreset("Check", "Silent", [](OS_PRESET& image) { image.layers[0].properties.enabled = 0; });
    savePreset("Check", "Silent 2", [](OS_PRESET& image) { image.properties.outputLevel = 0; });
    setUserSound();

    const LogCapture log;
    check(false, true);
    EXPECT_THAT(findings(log),
                Contains(HasSubstr("Very quiet preset! Silent.fxp. Max momentary loudness -300")));
    EXPECT_THAT(findings(log), Contains(HasSubstr("Silent 2.fxp")));
    EXPECT_EQ(engine.getHostSampleRate(), 48000.0f);
    EXPECT_EQ(engine.getChunk(false), userState);
    // A key played afterwards must sound, which shows that the engine is fit to play again and did
    // not stay muted.
    EXPECT_GT(rms(play(0.3, {keyDown(60)})), 0.01);
}

TEST_F(Check, TheHostHearsSilenceWhileTheCheckRendersAndItsKeysReachNoRender) {
    savePreset("Check", "Saw");
    setUserSound();
    LogCapture alone;
    check(false, true);
    const auto measured = findings(alone);
    // Without a finding here the comparison at the end would hold for two empty lists and prove
    // nothing.
    ASSERT_THAT(measured, Not(IsEmpty()));

    std::atomic<bool> done = false;
    double loudest = 0.0;
    int heldBlocks = 0;
    // The host plays on, and presses keys of its own, while the tool holds the engine.
    std::thread host([&] {
        juce::AudioBuffer<float> block(2, processorBlockSize);
        for (int note = 40; !done; note = note < 90 ? note + 1 : 40) {
            juce::MidiBuffer midi;
            midi.addEvent(keyDown(note), 0);
            const bool held = engine.isBatchRunning();
            processor->processBlock(block, midi);
            // The flag is read before and after the block, and the block counts just when both are
            // true. One that overlaps the start or end of the run may hold the user's sound.
            if (held && engine.isBatchRunning()) {
                ++heldBlocks;
                loudest = std::max(loudest, double(block.getMagnitude(0, processorBlockSize)));
            }
        }
    });
    const LogCapture log;
    check(false, true);
    done = true;
    // The thread writes heldBlocks and loudest without a lock, so they may be read after the join
    // and not before.
    host.join();
    // Shows that enough blocks did fall inside the run for the silence to mean something.
    EXPECT_GT(heldBlocks, 10);
    EXPECT_EQ(loudest, 0.0);
    // The same figures as in the run without a host, so none of the host's keys got into the
    // measured sound.
    EXPECT_EQ(findings(log), measured);
    EXPECT_EQ(engine.getChunk(false), userState);
}

TEST_F(Check, TheRenderHearsTheLoudestNote) {
    savePreset("Check", "Saw");
    ASSERT_TRUE(engine.loadFxpFile(presetsFolder().getChildFile("Check/Saw.fxp")));
    // renderAndMeasure is called directly here, so the test holds the engine itself for the
    // renders and the edit between them.
    const std::scoped_lock held(engine);
    const auto levels = renderAndMeasure(engine);
    ASSERT_TRUE(levels);
    // Ten saws held together: well above a preview's level, and not clipping.
    EXPECT_GT(levels->maxLoudness, -23.0f);
    EXPECT_GT(levels->peak, 0.1f);
    EXPECT_EQ(engine.getHostSampleRate(), float(defaultRate));

    // One that plays only the last of the ten keys is heard too.
    image.keyZones.zones[0].low = image.keyZones.zones[0].high = 84;
    // Passes the edited key zone on to the engine before the second render.
    engine.update();
    const auto last = renderAndMeasure(engine);
    ASSERT_TRUE(last);
    // The limits are lower than above because one key sounds here in place of ten.
    EXPECT_GT(last->maxLoudness, -40.0f);
    EXPECT_GT(last->peak, 0.05f);
}

TEST_F(Check, AnEmptyListReportsTheStartAndTheEndOnly) {
    const LogCapture log;
    // With no product there is nothing to load, and the run must still close its progress.
    check(false, false, {});
    EXPECT_THAT(overall, ElementsAre(0.0f, 1.0f));
    EXPECT_THAT(log.errors(), IsEmpty());
}

} // namespace
