/*
 * Runs the pack clean-up over small packs written to disk and checks the log, the preset files and
 * the sample folder that it leaves. Tests of the whole tool let the fixture write records, banks
 * and presets, start a batch, then reload or hash the files. Others build the clean-up state by
 * hand and call cleanUpPreset on the engine's image, which shows them its result and the state's
 * counters. The last test walks a table of rules and takes each one twice, once to report and once
 * to change. The fixture sets a user sound after its presets are written, so that a run has
 * something to give back.
 */
#include "model/effects/ChainEditing.h"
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

// The slot becomes audible through the layer's plays entry, but the layer itself is not switched
// on here, so a caller that picks a layer that is off must also set its enabled flag. The name is
// a path below the samples folder without the .lmr extension.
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

        // One preset gathers several findings: oscillator 1 is muted in layer 0, layer 1 is muted
        // as a whole, and layer 0 feeds group 3, which is enabled but holds no unit.
        muted = savePreset("Pads", "Muted", [](OS_PRESET& image) {
            useSample(image, 0, "PadSamples/Used");
            for (const int slot : {1, 2})
                image.oscillatorNames[size_t(slot)].path.assign("OSC/BASIC_SAW");
            image.layers[0].sources.plays[1] = 1;
            image.oscillators[1].mute = 1;
            image.layers[1].properties.enabled = 1;
            // Gives layer 1 an oscillator to play. With none it would be reported as orphaned
            // instead of muted.
            image.layers[1].sources.plays[2] = 1;
            image.layers[1].properties.mute = 1;
            // The route makes group 3 a group in use, so its finding is that it is empty. A group
            // that no layer feeds is reported as orphaned, as the rule table shows.
            image.layers[0].properties.fxGroup = 3;
            image.fxGroups[3].properties.enabled = 1;
        });
        foreign = savePreset("Pads", "Foreign",
                             [](OS_PRESET& image) { useSample(image, 0, "Other/Foreign"); });
        extra = savePreset("PadsExtra", "Extra",
                           [](OS_PRESET& image) { useSample(image, 0, "PadSamples/Kept"); });
        // Comes after the presets are written, and userState is what tests compare the engine's
        // chunk with once a run is over.
        setUserSound();
    }

    // The product is the name of the preset folder, not the pack's display name "Warm Pads". This
    // tool takes a single progress callback, so the second one that runTool offers is left
    // unnamed.
    void process(Preset_ProcessorOptions options, const juce::String& product = "Pads") {
        runTool([&](auto onProgress, auto) {
            return batchProcessExpansion(engine, product, options, onProgress);
        });
    }

    /// Loads a saved preset as it is, with nothing of the user's sound.
    OS_PRESET& reload(const juce::File& file) {
        // Dropped before the load, because a lock still held in the instance records could keep
        // the user's section where the test wants to read the file's.
        engine.instanceRecords().sound.ampModLock = {};
        EXPECT_TRUE(engine.loadFxpFile(file));
        // This is the engine's one image, so a second reload overwrites what an earlier returned
        // reference shows. Finish the checks on one preset before loading the next.
        return image;
    }

    juce::File sample(const juce::String& path) const { return samplesFolder().getChildFile(path); }

    juce::File muted, foreign, extra;
};

// Default options leave optimize off: findings are logged as errors, and the preset on disk must
// still hold the mute flags and the enabled layer afterwards.
TEST_F(Cleanup, WithoutOptimizeEveryRuleOnlyReportsAndThePresetsKeepTheirSound) {
    const LogCapture log;
    process({});
    EXPECT_EQ(engine.getChunk(false), userState);
    const auto errors = log.errors();
    EXPECT_THAT(errors, Contains("Oscillator 1 'OSC/BASIC_SAW' is MUTED!"));
    // The preset does not name its layer or group, so the match checks the text on both sides of
    // the quoted name and leaves the name open.
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("Layer 1 '"), HasSubstr("' is MUTED!"))));
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("FXGroup 3 '"), HasSubstr("' is EMPTY!"))));
    // Progress has to open at 0 and close at 1, whatever is reported in between.
    EXPECT_THAT(overall.front(), 0.0f);
    EXPECT_THAT(overall.back(), 1.0f);

    const auto& saved = reload(muted);
    EXPECT_EQ(saved.oscillators[1].mute, 1);
    EXPECT_EQ(saved.layers[1].properties.enabled, 1);
    // The folder property carries the display name from the pack record, not the directory name
    // "Pads".
    EXPECT_EQ(saved.properties.folder.toString(), "Warm Pads");
}

// The same presets as in the report-only test, now with changes. It covers three stages: repairs
// inside a preset, copying in a sample from another pack, and the sweep that moves unreferenced
// samples away.
TEST_F(Cleanup, WithOptimizeItRepairsGathersForeignSamplesAndSetsUnusedOnesAside) {
    const LogCapture log;
    process({.optimize = true});
    EXPECT_EQ(engine.getChunk(false), userState);

    const auto& cleaned = reload(muted);
    // A muted oscillator is taken out of its layer and its mute flag is cleared too, so that the
    // freed slot does not stay muted for whoever uses it next.
    EXPECT_EQ(cleaned.layers[0].sources.plays[1], 0);
    EXPECT_EQ(cleaned.oscillators[1].mute, 0);
    EXPECT_EQ(cleaned.layers[1].properties.enabled, 0);
    // Group 3 is switched off because it is empty, so the layer that fed it has to go back to the
    // main group. Otherwise it would still point at a disabled group.
    EXPECT_EQ(cleaned.layers[0].properties.fxGroup, mainFxGroup);
    EXPECT_EQ(cleaned.fxGroups[3].properties.enabled, 0);

    // Reloading replaces the image behind "cleaned", which is why this check comes after the ones
    // on the muted preset.
    EXPECT_EQ(reload(foreign).oscillatorNames[0].path.toString(), "PadSamples/Foreign");
    EXPECT_THAT(log.lines(LogLevel::info),
                Contains(R"(path fixed from "Other/Foreign" to "PadSamples/Foreign")"));
    // The foreign bank is copied and not moved: the other pack keeps its own file, while the
    // preset now points at the copy.
    EXPECT_TRUE(sample("Other/Foreign.lmr").existsAsFile());
    EXPECT_TRUE(sample("PadSamples/Foreign.lmr").existsAsFile());

    // "Kept" is played only by the pack's other preset folder.
    EXPECT_THAT(log.lines(LogLevel::info),
                Contains(R"(found 1 unused sample(s) in "PadSamples/".)"));
    // By now the folder holds four banks: Used, Spare, Kept and the copied Foreign. Three are
    // referenced by presets, which leaves one, and it is moved into a subfolder and not deleted.
    EXPECT_TRUE(sample("PadSamples/unused/Spare.lmr").existsAsFile());
    for (const auto* stem : {"Used", "Kept", "Foreign"})
        EXPECT_TRUE(sample("PadSamples").getChildFile(juce::String(stem) + ".lmr").existsAsFile());
}

TEST_F(Cleanup, SimulateChangesNoPresetAndMovesNoSample) {
    // Hashes of the files as they are on disk show even a rewrite that leaves the sound alone but
    // changes some bytes.
    const auto before = std::vector{hashOf(muted), hashOf(foreign), hashOf(extra)};
    const LogCapture log;
    process({.optimize = true, .simulate = true});
    EXPECT_EQ((std::vector{hashOf(muted), hashOf(foreign), hashOf(extra)}), before);
    // The sweep still counts Spare as unused under simulate; the move is what is left out.
    EXPECT_THAT(log.lines(LogLevel::info), Contains(HasSubstr("found 1 unused sample(s)")));
    EXPECT_TRUE(sample("PadSamples/Spare.lmr").existsAsFile());
    // Not even the empty target folder may be created.
    EXPECT_FALSE(sample("PadSamples/unused").exists());
}

TEST_F(Cleanup, OptimizeWithoutARecordIsRefusedBeforeAnyPreset) {
    // Replaces the record that the fixture wrote with none. The run then has no sample folder to
    // gather into, which is why the logged destination is an empty name.
    writePackRecords({});
    const auto before = hashOf(muted);
    const LogCapture log;
    process({.optimize = true});
    // The matcher wants exactly these two lines, so an error from a preset that was visited after
    // all would fail the test.
    EXPECT_THAT(log.errors(), ElementsAre(R"(destination folder "" does not exist!)",
                                          "Please make sure the destination expansion has been "
                                          "downloaded via the cloud app"));
    EXPECT_EQ(hashOf(muted), before);
    // Just the start and the end are reported, with no value for a preset in between.
    EXPECT_THAT(overall, ElementsAre(0.0f, 1.0f));
}

TEST_F(Cleanup, ATargetOfTheSameNameWithOtherBytesIsNeverTakenAndStopsTheSweep) {
    // This bank has the name that the copy of Other/Foreign would take, but another zone record
    // and other data. The clean-up must neither overwrite it nor point the preset at it as if it
    // were the same sample.
    writeBank("PadSamples", "Foreign", {{zoneRecord(50, 0, 127)}}, {80});
    const auto before = hashOf(foreign);
    const LogCapture log;
    process({.optimize = true});
    EXPECT_THAT(log.errors(), Contains(HasSubstr(R"(couldn't copy file "Other/Foreign")")));
    EXPECT_THAT(log.errors(), Contains("processing error preset: Pads/Foreign"));
    // The sweep relies on the references gathered from the presets. With one preset failed that
    // list may lack a name, and a sample still in use could be set aside, so the sweep is given
    // up.
    EXPECT_THAT(log.errors(), Contains("couldn't detect unused samples because 1 preset(s) were "
                                       "skipped due to processing errors."));
    // A preset that ends in an error is not saved, so its file keeps the old reference.
    EXPECT_EQ(hashOf(foreign), before);
    EXPECT_TRUE(sample("PadSamples/Spare.lmr").existsAsFile());
}

TEST_F(Cleanup, AReferenceThatLeadsOutOfTheSamplesIsAMissingSource) {
    const auto outside = savePreset("Pads", "Outside", [](OS_PRESET& image) {
        useSample(image, 0, "PadSamples/Used");
        image.oscillators[1].type = OscillatorType::sample;
        // "Other/.." comes back to the samples folder and the second ".." steps above it, so the
        // rest of the path names something outside. The reference has to count as missing,
        // whatever lies there.
        image.oscillatorNames[1].path.assign("Other/../../Presets/Pads/Muted");
        image.layers[0].sources.plays[1] = 1;
    });
    // The state is built by hand, so the test sees the result code and the error count directly.
    // The destination folder is given with its trailing slash.
    ExpansionCleanupState state(engine, {.optimize = true}, "PadSamples/", {});
    ASSERT_TRUE(engine.loadFxpFile(outside));
    const LogCapture log;
    EXPECT_EQ(cleanUpPreset(state, image), Preset_Processor::ProcessResult::Error);
    EXPECT_THAT(log.errors(),
                ElementsAre(R"(source file "Other/../../Presets/Pads/Muted" doesn't exist)"));
    EXPECT_EQ(state.errorCount, 1);
}

TEST_F(Cleanup, OnlyTheLeadingFolderOfAReferenceIsReplaced) {
    // The folder name "Pad" turns up again at the end of "Warm Pad". Replacing each "Pad/" in
    // "Pad/Warm Pad/x" would give "PadSamples/Warm PadSamples/x" and break the reference.
    writeBank("Pad", "Warm Pad/x", {{zoneRecord(60, 0, 127)}});
    ExpansionCleanupState state(engine, {.optimize = true}, "PadSamples/", {});
    {
        // The image is edited under the engine's lock, and the block lets the lock go before
        // cleanUpPreset is called.
        const std::scoped_lock held(engine);
        makeSimpleSound(image);
        useSample(image, 0, "Pad/Warm Pad/x");
    }
    EXPECT_EQ(cleanUpPreset(state, image), Preset_Processor::ProcessResult::Save);
    EXPECT_EQ(image.oscillatorNames[0].path.toString(), "PadSamples/Warm Pad/x");
    EXPECT_TRUE(sample("PadSamples/Warm Pad/x.lmr").existsAsFile());
    // Used samples are kept relative to the destination folder and without extension, in the form
    // that the sweep needs to tell "x" in a subfolder from an "x" elsewhere.
    EXPECT_TRUE(state.usedSamples.contains("Warm Pad/x"));
}

TEST_F(Cleanup, TheSweepNeverReplacesAFileAlreadySetAside) {
    const auto earlier = sample("PadSamples/unused/Spare.lmr");
    // The fixture has not made this folder, so it must exist before the file can be written.
    earlier.getParentDirectory().createDirectory();
    ASSERT_TRUE(earlier.replaceWithText("set aside before"));
    const LogCapture log;
    process({.optimize = true});
    // A name that is already taken in the target folder makes the move fail with a log line. Both
    // files then stay: the earlier one with its own text, the new one where it was.
    EXPECT_THAT(log.errors(),
                Contains(R"(Couldn't move "Spare.lmr" to "unused" folder in "PadSamples/".)"));
    EXPECT_EQ(earlier.loadFileAsString(), "set aside before");
    EXPECT_TRUE(sample("PadSamples/Spare.lmr").existsAsFile());
}

TEST_F(Cleanup, APresetThatTheRunnerPassedOverStopsTheSweep) {
    const auto broken = presetsFolder().getChildFile("Pads/Broken.fxp");
    // Plain text under a preset's extension fails at loading, before the clean-up gets to see it.
    // The failure must still be counted, since what this preset refers to is unknown.
    ASSERT_TRUE(broken.replaceWithText("not a preset"));
    const LogCapture log;
    process({.optimize = true});
    EXPECT_THAT(log.errors(), Contains("couldn't load preset: Pads/Broken"));
    EXPECT_THAT(log.errors(), Contains("couldn't detect unused samples because 1 preset(s) were "
                                       "skipped due to processing errors."));
    EXPECT_TRUE(sample("PadSamples/Spare.lmr").existsAsFile());
    EXPECT_FALSE(sample("PadSamples/unused").exists());
}

/// One rule's finding over the simple sound: the lines that the report alone logs, the lines of
/// the change with Optimize, and what the change left in the image.
struct RuleCase {
    // Used as the trace label when an expectation fails; it is not matched against the log.
    const char* rule;
    // Applied last, on top of the simple sound whose main group has been named "Main".
    std::function<void(OS_PRESET&)> edit;
    // With optimize off the log must equal "report", with it on "change". An empty list demands
    // that nothing is logged at info, warning or error level.
    std::vector<std::pair<LogLevel, std::string>> report, change;
    // Asked just when optimize is on. A finding that the tool can report but not repair has a
    // function that returns true.
    std::function<bool(const OS_PRESET&)> changed;
};

/// The lines above the debug level that a clean-up of `image` logs.
std::vector<std::pair<LogLevel, std::string>> findingsOf(const LogCapture& log) {
    // Lines are grouped by level, info first and error last, not by the time they were logged. An
    // expected list with lines of several levels has to follow that grouping.
    std::vector<std::pair<LogLevel, std::string>> found;
    for (const auto level : {LogLevel::info, LogLevel::warning, LogLevel::error})
        for (auto& line : log.lines(level))
            found.emplace_back(level, std::move(line));
    return found;
}

constexpr auto info = LogLevel::info, warn = LogLevel::warning, err = LogLevel::error;

void addUnit(FX_GROUP_PRESET& group, OSHelpers::FX::FXId id) {
    // A unit needs two things to count as present: a place in the chain and its enabled flag,
    // which is the value that getPresetData points to.
    OSHelpers::FX::addToChain(group.chain, id);
    *OSHelpers::FX::getPresetData(group.chain, id) = 1;
}

// Unlike useSample this leaves the slot's type alone, and it does not enable the layer either.
void playSaw(OS_PRESET& image, int slot, int layer) {
    image.oscillatorNames[size_t(slot)].path.assign("OSC/BASIC_SAW");
    image.layers[size_t(layer)].sources.plays[size_t(slot)] = 1;
}

const std::vector<RuleCase>& ruleCases() {
    using OSHelpers::FX::FXId;
    // Built once, on the first call. A case does not depend on the one before it, because the test
    // resets the image each time.
    static const std::vector<RuleCase> cases{
        {"dry-only unit",
         [](OS_PRESET& image) {
             addUnit(image.mainGroup(), FXId::delay);
             image.mainGroup().chain.delay.mix = 0;
         },
         {{warn, "FXGroup 16 'Main' has 'delay' with dry signal only!"}},
         {{info, "FXGroup 16 'Main' has 'delay' with DRY SIGNAL ONLY and will be removed!"}},
         [](const OS_PRESET& image) {
             // Removal has to undo both halves of addUnit, the enabled flag and the place in the
             // chain.
             return !image.mainGroup().chain.delay.enabled &&
                    !OSHelpers::FX::isInChain(image.mainGroup().chain, FXId::delay);
         }},
        {"dry-only unit that a global row modulates",
         [](OS_PRESET& image) {
             addUnit(image.mainGroup(), FXId::delay);
             image.mainGroup().chain.delay.mix = 0;
             // The mix is 0 at rest, but the row can raise it while playing, so the unit may be
             // heard after all. Nothing is logged and it stays enabled.
             image.modSlots[0] = {.source = 1, .amount = 20, .destination{"xMdlyMix"}};
         },
         {},
         {},
         [](const OS_PRESET& image) { return image.mainGroup().chain.delay.enabled != 0; }},
        {"unused follower",
         [](OS_PRESET& image) { addUnit(image.mainGroup(), FXId::follower); },
         {{warn, "FXGroup 16 'Main' has FOLLOWER which is not used as mod source!"}},
         {{info, "FXGroup 16 'Main' has FOLLOWER which is not used as mod source and will be "
                 "removed!"}},
         [](const OS_PRESET& image) { return !image.mainGroup().chain.follower.enabled; }},
        {"rows and modifiers are tidied",
         [](OS_PRESET& image) {
             // An amount of 0 means that the row does nothing. It is dropped and the row after it
             // moves up, so slot 0 ends with source 2's amount of 30 and slot 1 goes back to the
             // default "---".
             image.modSlots[0] = {.source = 1, .amount = 0, .destination{"l1env1d"}};
             image.modSlots[1] = {.source = 2, .amount = 30, .destination{"l1env2d"}};
             // A modifier that is off but still holds a pan of 20 is reset to its default, which
             // is enabled with a pan of 0.
             image.ampMod = {.enabled = 0, .pan = 20};
         },
         {},
         {},
         [](const OS_PRESET& image) {
             return image.modSlots[0].destination == "l1env2d" && image.modSlots[0].amount == 30 &&
                    image.modSlots[1].destination == "---" && image.modSlots[1].enabled == 1 &&
                    image.ampMod.enabled == 1 && image.ampMod.pan == 0;
         }},
        {"soloed oscillator",
         [](OS_PRESET& image) {
             // Slots 0 and 1 now both play in layer 0. The solo on slot 0 silences slot 1, so
             // removing slot 1 does not change what is heard.
             playSaw(image, 1, 0);
             image.oscillators[0].solo = 1;
         },
         {{err, "Some oscillators are SOLOED!"}},
         {{info, "Oscillator 1 'OSC/BASIC_SAW' was removed because another oscillator is "
                 "SOLOED!"}},
         [](const OS_PRESET& image) {
             return image.layers[0].sources.plays[1] == 0 && image.layers[0].sources.plays[0] == 1;
         }},
        {"orphaned layer",
         [](OS_PRESET& image) {
             image.layers[1].properties.enabled = 1;
             image.layers[1].properties.name.assign("Empty");
         },
         {{err, "Layer 1 'Empty' is ORPHANED!"}},
         {{info, "Layer 1 'Empty' was removed because it was ORPHANED!"}},
         [](const OS_PRESET& image) { return image.layers[1].properties.enabled == 0; }},
        {"soloed layer",
         [](OS_PRESET& image) {
             image.layers[1].properties.enabled = 1;
             image.layers[1].properties.name.assign("B");
             // Gives layer 1 an oscillator, so that the solo is the one reason to remove it and it
             // is not orphaned as well.
             playSaw(image, 1, 1);
             // Bit 0 of the mask stands for layer 0, so layer 1 is the silent one. Once it is gone
             // the mask is cleared too.
             image.properties.layerSoloMask = 1;
         },
         {{err, "Some layers are SOLOED!"}},
         {{info, "Layer 1 'B' was removed because another layer is SOLOED!"}},
         [](const OS_PRESET& image) {
             return image.layers[1].properties.enabled == 0 && image.properties.layerSoloMask == 0;
         }},
        {"no layer left",
         [](OS_PRESET& image) { image.layers[0].properties.enabled = 0; },
         {{err, "No active layers left!"}},
         {{err, "No active layers left!"}},
         [](const OS_PRESET&) { return true; }},
        {"orphaned group",
         [](OS_PRESET& image) {
             auto& group = image.fxGroups[4];
             group.properties.enabled = 1;
             group.properties.name.assign("G");
             // The delay keeps the group from being empty; what is wrong with it is that no layer
             // feeds it.
             addUnit(group, FXId::delay);
         },
         {{err, "FXGroup 4 'G' is ORPHANED!"}},
         {{info, "FXGroup 4 'G' was removed because it was ORPHANED!"}},
         [](const OS_PRESET& image) { return image.fxGroups[4].properties.enabled == 0; }},
        {"bypassed main group",
         [](OS_PRESET& image) { image.mainGroup().chain.properties.bypass = 1; },
         {{err, "MAIN FXGroup is DISABLED OR BYPASSED!"}},
         {{info, "MAIN FXGroup was DISABLED OR BYPASSED! Reset to default!"}},
         [](const OS_PRESET& image) {
             return image.mainGroup().properties.enabled == 1 &&
                    image.mainGroup().chain.properties.bypass == 0;
         }},
        {"puncher-style phaser",
         [](OS_PRESET& image) {
             // The slot is enabled directly, without a place in the chain, and the rule is still
             // expected to find it.
             auto& slot = image.mainGroup().chain.inserts[0];
             slot.properties.enabled = 1;
             slot.properties.type = InsertType::analogPhaser;
             // The block is a view of the slot's own bytes, so the writes below land in the image.
             // They are cleared first, which leaves two known values for the rule to go by.
             auto phaser = slot.block(InsertType::analogPhaser);
             std::ranges::fill(phaser, int8_t{0});
             phaser[1] = 127;
             phaser[3] = 77;
         },
         {{warn, "FXGroup 16 'Main' has PUNCHER style analog phaser!"}},
         {{info, "FXGroup 16 'Main' analog phaser was replaced with PUNCHER!"}},
         [](const OS_PRESET& image) {
             const auto& slot = image.mainGroup().chain.inserts[0];
             // The 77 stored at index 3 of the phaser comes out at index 2 of the puncher: the
             // setting is carried over while the type changes.
             return slot.properties.enabled == 1 && slot.properties.type == InsertType::puncher &&
                    slot.block(InsertType::puncher)[2] == 77;
         }},
        {"unmodulated tool first",
         [](OS_PRESET& image) {
             // The rule looks at the first effect of the chain, so here the insert does need its
             // place in the order. Its data is inserts[0].
             addUnit(image.mainGroup(), FXId::insert1);
             image.mainGroup().chain.inserts[0].properties.type = InsertType::tool;
         },
         {{warn, "FXGroup 16 'Main' has unmodulated TOOL as first effect! Try boosting the "
                 "layer / osc instead!"}},
         {{warn, "FXGroup 16 'Main' has unmodulated TOOL as first effect! Try boosting the "
                 "layer / osc instead!"}},
         [](const OS_PRESET&) { return true; }},
        {"square impulse envelope",
         [](OS_PRESET& image) {
             auto& impulse = image.mainGroup().chain.impulse;
             impulse.enabled = 1;
             impulse.envelopeOn = 1;
             impulse.envelope.ends = {0.0f, 1.0f};
             // The level stays at 1 for three points and is 0 at the last, which the rule takes
             // for a square.
             impulse.envelope.levels = {1.0f, 1.0f, 1.0f, 0.0f};
         },
         {{warn, "FXGroup 16 'Main' has IMPULSE with SQUARE envelope!"}},
         {{info, "FXGroup 16 'Main' SQUARE envelope of IMPULSE has been disabled!"}},
         [](const OS_PRESET& image) { return image.mainGroup().chain.impulse.envelopeOn == 0; }},
    };
    return cases;
}

TEST_F(Cleanup, EachRuleReportsItsFindingAloneAndWithOptimizeMakesItsChange) {
    for (const auto& rule : ruleCases())
        for (const bool optimize : {false, true}) {
            SCOPED_TRACE(std::string(rule.rule) + (optimize ? " with Optimize" : ""));
            // A new state for each pass keeps error counts and used samples of one rule out of the
            // next.
            ExpansionCleanupState state(engine, {.optimize = optimize}, "PadSamples/", {});
            {
                const std::scoped_lock held(engine);
                // Resets what the previous pass left in the image. The name is set after that, and
                // the edit comes last so that it can override either.
                makeSimpleSound(image);
                image.mainGroup().properties.name.assign("Main");
                rule.edit(image);
            }
            const LogCapture log;
            // The result is Save with and without optimize, also for cases that log nothing.
            EXPECT_EQ(cleanUpPreset(state, image), Preset_Processor::ProcessResult::Save);
            EXPECT_EQ(findingsOf(log), optimize ? rule.change : rule.report);
            if (optimize)
                EXPECT_TRUE(rule.changed(image));
        }
}

} // namespace
