/*
 * Tests the runner that loads a folder's presets in turn, hands them to a callback and saves when
 * asked, together with the tools and host calls around it. The first part runs it on the test's
 * own thread and checks visiting order, progress, errors and the return of the user's sound. Then
 * come the background tools: a refused second start, a cancel, and closing the plugin during a
 * run. The last part holds a run open at its first preset on a thread of its own while the test
 * makes the host's calls, then ends it and compares with the same calls made without a run.
 */
#include "tools/ContentTools.h"
#include "tools/PresetProcessor.h"
#include "tools/ToolFixture.h"

#include "support/FullDisk.h"
#include "support/Timing.h"

#include <thread>

using namespace Kivo;
using namespace Kivo::test;
using testing::Contains;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Pointwise;

namespace {

using Result = Preset_Processor::ProcessResult;

struct Runner : ToolTest {
    /// Runs the processor on this thread and keeps what it reported.
    void run(const juce::String& product, Preset_Processor::ProcessCallback process,
             Preset_Processor::FolderCallback onStart = {}) {
        // Lets one test run the processor more than once without mixing the values.
        reported.clear();
        Preset_Processor(engine).batchProcess(product, onStart, process, {},
                                              [&](float value) { reported.push_back(value); });
    }

    std::vector<float> reported;
};

TEST_F(Runner, VisitsThePresetsInNaturalOrderWithTheRunNameAndReportsTheShareDone) {
    writePackRecords({{"Warm Pads", "Pads", "PadSamples"}});
    // Created out of order on purpose. Sorting as text would put "Pad 10" before "Pad 2".
    for (const auto* name : {"Pad 10", "Pad 2", "Pad 1"})
        savePreset("Pads", name);

    std::vector<juce::String> seen;
    run("Pads", [&](const juce::File& file, OS_PRESET& preset) {
        seen.push_back(file.getFileNameWithoutExtension());
        // Both are settled before the callback sees the preset: the folder property holds the
        // record's display name and the initial name is empty.
        EXPECT_EQ(preset.properties.folder.toString(), "Warm Pads");
        EXPECT_TRUE(preset.properties.initialName.empty());
        return Result::NoChange;
    });
    EXPECT_THAT(seen, ElementsAre("Pad 1", "Pad 2", "Pad 10"));
    // A preset is reported by its position over the number of files, 0/3, 1/3 and 2/3, and the end
    // adds 1.
    EXPECT_THAT(reported, Pointwise(FloatEq(), {0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
}

TEST_F(Runner, APresetThatDoesNotLoadIsLoggedAndStillCountsInTheShare) {
    for (const auto* name : {"A", "C", "D"})
        savePreset("Keys", name);
    // The extension is in capitals, and the file must still be picked up as a preset.
    presetsFolder().getChildFile("Keys/B.FXP").replaceWithText("not a preset");
    // This preset loads but names a sample that does not exist, and it must not reach the callback
    // either.
    savePreset("Keys", "E", [](OS_PRESET& image) {
        image.oscillators[0].type = OscillatorType::sample;
        image.oscillatorNames[0].path.assign("Nowhere/Grand");
    });

    const LogCapture log;
    int processed = 0;
    run("Keys", [&](const juce::File&, OS_PRESET&) {
        ++processed;
        return Result::NoChange;
    });
    EXPECT_EQ(processed, 3);
    // Of five files A is at 0/5, C at 2/5 and D at 3/5, and the end is 1. B and E give no value of
    // their own but keep their places in the count.
    EXPECT_THAT(reported, Pointwise(FloatEq(), {0.0f, 0.4f, 0.6f, 1.0f}));
    EXPECT_THAT(log.errors(), Contains("couldn't load preset: Keys/B"));
    EXPECT_THAT(log.errors(), Contains("samples missing: Keys/E"));
}

TEST_F(Runner, TheUserSoundComesBackWholeAndNoPackPresetTakesItsLockedSectionsOrNames) {
    const auto file = savePreset("Leads", "Bright");
    setUserSound();
    const auto before = play(0.3, {keyDown(60)});
    // The key is released before the state is taken, so the run starts with no key held.
    play(0.2, {keyUp(60)});
    const auto heldState = engine.getChunk(false);

    Signal duringRun;
    run("Leads", [&](const juce::File&, OS_PRESET& preset) {
        // The user's sound has a pan and names of its own. What the callback gets must be the
        // preset's values, since a save would otherwise write the user's into the pack.
        EXPECT_EQ(preset.ampMod.pan, 0);
        EXPECT_NE(preset.layers[0].properties.name.toString(), "mine");
        // The host goes on calling, and hears nothing of the pack's presets; its key is up again
        // before the run ends.
        std::thread host(
            [&] { duringRun = test::play(*processor, 0.2, {keyDown(72), keyUp(72)}); });
        // Joined inside the callback, so the host's blocks fall within the run.
        host.join();
        return Result::Save;
    });
    // Exactly zero and not just quiet: no block may carry a trace of the pack's preset.
    EXPECT_EQ(peak(duringRun), 0.0);
    EXPECT_EQ(engine.getChunk(false), heldState);

    const auto after = play(0.3, {keyDown(60)});
    // The first 0.1 s is left out, so the onset of the note does not weigh on the comparison, and
    // the levels must agree within one percent.
    EXPECT_NEAR(rms(slice(after, 0.1, 0.3)), rms(slice(before, 0.1, 0.3)),
                0.01 * rms(slice(before, 0.1, 0.3)));

    // What was saved is the pack's own sound.
    engine.instanceRecords().sound.ampModLock = {};
    ASSERT_TRUE(engine.loadFxpFile(file));
    EXPECT_EQ(image.ampMod.pan, 0);
    EXPECT_EQ(image.properties.name.toString(), "Bright");
}

TEST_F(Runner, ARefusedStartStillReportsTheEndAndLoadsNothing) {
    savePreset("Bass", "Sub");
    setUserSound();
    bool processed = false;
    // The last argument is the start callback. Its false refuses the run before a preset is
    // loaded, and the end of the progress is still reported.
    run(
        "Bass",
        [&](const juce::File&, OS_PRESET&) {
            processed = true;
            return Result::NoChange;
        },
        [](const juce::File&, const juce::File&) { return false; });
    EXPECT_FALSE(processed);
    EXPECT_THAT(reported, ElementsAre(0.0f, 1.0f));
    EXPECT_EQ(engine.getChunk(false), userState);
}

TEST_F(Runner, AToolThatThrowsMidRunGivesTheUserSoundBackWithItsSamplesAndSaysWhy) {
    for (const auto* name : {"A", "B", "C"})
        savePreset("Pads", name);
    // A sample sound makes the return harder than an oscillator would: the state alone is not
    // enough, the slot must have its audio again.
    setUserSampleSound();
    const auto before = play(0.3, {keyDown(60)});
    play(0.3, {keyUp(60)});

    struct Throwing {
        const char* where;
        bool inProcess;
    };
    // One round throws from the process callback and one from the end callback. The lambdas below
    // copy the flag by name because not all compilers let a lambda capture a structured binding.
    for (const auto& [where, inProcess] : {Throwing{"while a preset is processed", true},
                                           Throwing{"after the last preset", false}}) {
        SCOPED_TRACE(where);
        const LogCapture log;
        std::vector<juce::String> seen;
        reported.clear();
        Preset_Processor(engine).batchProcess(
            "Pads", {},
            [&, inProcess = inProcess](const juce::File& file, OS_PRESET&) {
                seen.push_back(file.getFileNameWithoutExtension());
                // Thrown at the second preset, so A and B have been seen and C must not be.
                if (inProcess && seen.size() == 2)
                    throw std::runtime_error("the disk went away");
                return Result::NoChange;
            },
            [&, inProcess = inProcess](const juce::File&, const juce::File&) {
                if (!inProcess)
                    throw std::runtime_error("the disk went away");
            },
            [&](float value) { reported.push_back(value); });

        const std::vector<juce::String> visited = inProcess
                                                      ? std::vector<juce::String>{"A", "B"}
                                                      : std::vector<juce::String>{"A", "B", "C"};
        EXPECT_EQ(seen, visited);
        // The exception does not reach the caller. The runner turns it into a log line with the
        // product and the reason, then puts the sound back and closes the progress.
        EXPECT_THAT(log.errors(),
                    Contains("Batch processing on \"Pads\" failed: the disk went away"));
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.front(), 0.0f);
        EXPECT_EQ(reported.back(), 1.0f);
        EXPECT_EQ(engine.getChunk(false), userState);
        EXPECT_TRUE(engine.getOscillatorSlots()[0].getSample().hasAudio());
        // The bank is a slow ramp, mostly taken away as offset: what is left is small, but there.
        const auto after = play(0.3, {keyDown(60)});
        // Released again, so that the next round starts without a held key.
        play(0.3, {keyUp(60)});
        EXPECT_GT(rms(slice(after, 0.1, 0.3)), 0.5 * rms(slice(before, 0.1, 0.3)));
    }
}

TEST_F(Runner, AKeyHeldThroughARunSoundsAgainAfterIt) {
    savePreset("Leads", "Bright");
    setUserSound();
    // No key-up follows, so the key is still held when the run begins.
    const auto held = play(0.3, {keyDown(60)});
    run("Leads", [](const juce::File&, OS_PRESET&) { return Result::NoChange; });
    // The host sends nothing new: the key is still down.
    const auto after = play(0.3);
    EXPECT_GT(rms(slice(after, 0.1, 0.3)), 0.5 * rms(slice(held, 0.1, 0.3)));
}

TEST_F(Runner, ASaveThatFailsIsAProcessingErrorAndTheFileStays) {
    const auto file = savePreset("Bass", "Sub");
    const auto hash = hashOf(file);
    const LogCapture log;
    {
        // The shortage lasts for this block, so the file is hashed with the disk back to normal.
        const FullDisk full(64);
        run("Bass", [](const juce::File&, OS_PRESET& preset) {
            // Changes the image, so that a file written in spite of the error would no longer
            // match its hash.
            preset.properties.author.assign("Someone");
            return Result::Save;
        });
    }
    EXPECT_THAT(log.errors(), Contains("processing error preset: Bass/Sub"));
    // The old file must be intact: a save that fails may not leave a half-written preset in its
    // place.
    EXPECT_EQ(hashOf(file), hash);
}

TEST(MacroNames, AreLowerCasedTrimmedAndFreedOfWordsThatOnlySayAdd) {
    struct Case {
        const char* stored;
        const char* written;
    };
    // " Add Reverb " is trimmed, lower-cased and loses "add", which leaves "reverb". "1 Up"
    // becomes "1up" as a whole name, but "add 1 up" just loses its first word and stays "1 up".
    // "No Delay" keeps its "no" and brings a warning.
    constexpr Case cases[] = {
        {" Add Reverb ", "reverb"}, {"1 Up", "1up"},          {"plus fifth", "fifth"},
        {"add 1 up", "1 up"},       {"No Delay", "no delay"}, {"Octave", "1up"},
        {"ADD OCT", "1up"},         {"Cutoff", "cutoff"},
    };
    const auto preset = std::make_unique<OS_PRESET>();
    for (const auto& each : cases) {
        preset->macros[0].name.assign(each.stored);
        // A capture for each name, so that the exact match below sees the warnings of this name
        // alone.
        const LogCapture log;
        Preset_Processor::normaliseMacroNames(*preset, "Pads/Dark");
        EXPECT_EQ(preset->macros[0].name.toString(), each.written) << each.stored;
        if (juce::String(each.written).startsWith("no "))
            EXPECT_THAT(log.warnings(),
                        ElementsAre(R"(preset "Pads/Dark" uses negative macro "no delay")"));
    }
    // Thirty-two characters go in and thirty-one are left: a name longer than the field is cut,
    // and normalising must cope with one that fills it.
    preset->macros[1].name.assign(std::string(31, 'x') + "y");
    Preset_Processor::normaliseMacroNames(*preset, "Pads/Dark");
    EXPECT_EQ(preset->macros[1].name.view().size(), 31u);
}

TEST_F(ToolTest, ASecondToolWhileOneRunsIsRefusedWithALogLine) {
    std::atomic<bool> release = false;
    // Occupies the engine's tool jobs until the test releases it. It also watches shouldStop, so
    // that closing the engine can end it if the test leaves early.
    ASSERT_TRUE(engine.getToolJobs().start("Waiting", [&](const auto& shouldStop) {
        while (!release && !shouldStop())
            juce::Thread::sleep(1);
    }));
    const LogCapture log;
    bool called = false;
    // The refusal shows in the return value and the log. The caller's progress callback must not
    // be used, since no run began.
    EXPECT_FALSE(batchGenerateXpStats(engine, {}, [&](float) { called = true; }, {}));
    EXPECT_THAT(log.warnings(), Contains(HasSubstr("another content tool is still running")));
    release = true;
    ASSERT_TRUE(pumpUntil([&] { return !engine.getToolJobs().isRunning(); }));
    // Gives a call that is still queued the chance to arrive, or the check below would pass too
    // early.
    pumpMessages(10);
    EXPECT_FALSE(called);
}

TEST_F(ToolTest, ACancelledRunEndsAfterItsFileAndGivesTheUserSoundBackWithItsSamples) {
    setUserSampleSound();
    ASSERT_TRUE(engine.getOscillatorSlots()[0].getSample().hasAudio());
    const auto before = play(0.3, {keyDown(60)});
    play(0.3, {keyUp(60)});

    // Enough files for the run to be far from its end when it is cancelled.
    constexpr int numPresets = 200;
    const auto folder = presetsFolder().getChildFile("Many");
    folder.createDirectory();
    for (int i = 0; i < numPresets; ++i)
        ASSERT_TRUE(engine.saveFxpFile(folder.getChildFile("P" + juce::String(i) + ".fxp")));

    const LogCapture log;
    ASSERT_TRUE(batchErrorCheckExpansion(
        engine, false, false, {"Many"}, [&](float value) { overall.push_back(value); },
        [&](float value) { items.push_back(value); }));
    // The first item shows that the run has begun; a cancel before that would test something else.
    ASSERT_TRUE(pumpUntil([&] { return !items.empty(); }));
    cancelContentTool(engine);
    // Checked directly after the cancel, without pumping messages: the cancel must not return
    // while the job is still running.
    EXPECT_FALSE(engine.getToolJobs().isRunning());
    pumpMessages(20);

    EXPECT_EQ(overall.back(), 1.0f);
    // Fewer than 100 of 200 items shows that the run stopped early and did not just finish
    // quickly.
    EXPECT_LT(items.size(), size_t(numPresets / 2));
    EXPECT_EQ(engine.getChunk(false), userState);
    EXPECT_TRUE(engine.getOscillatorSlots()[0].getSample().hasAudio());
    // The bank is a slow ramp, mostly taken away as offset: what is left is small, but there.
    const auto after = play(0.3, {keyDown(60)});
    EXPECT_GT(rms(slice(after, 0.1, 0.3)), 0.5 * rms(slice(before, 0.1, 0.3)));
}

TEST(ToolTeardown, ClosingThePluginDuringARunStopsItBetweenTwoFilesAndJoinsIt) {
    using Start = std::function<bool(OS&, ProgressCallback, ProgressCallback)>;
    // The tools take different arguments, so each is wrapped to one signature. The extraction
    // reads the folder "Banks", the others the presets in "Many".
    const std::pair<const char*, Start> tools[] = {
        {"extraction",
         [](OS& engine, auto onProgress, auto onItem) {
             return batchExtractLMR(engine, {"Banks"}, onProgress, onItem);
         }},
        {"clean-up", [](OS& engine, auto onProgress,
                        auto) { return batchProcessExpansion(engine, "Many", {}, onProgress); }},
        {"check",
         [](OS& engine, auto onProgress, auto onItem) {
             return batchErrorCheckExpansion(engine, false, false, {"Many"}, onProgress, onItem);
         }},
        {"previews",
         [](OS& engine, auto onProgress, auto onItem) {
             return batchGeneratePreviews(engine, {"Many"}, onProgress, onItem);
         }},
        {"statistics",
         [](OS& engine, auto onProgress, auto onItem) {
             return batchGenerateXpStats(engine, {"Many"}, onProgress, onItem);
         }},
    };
    for (const auto& [name, start] : tools) {
        SCOPED_TRACE(name);
        // Made anew for each tool, because the round ends by destroying it.
        auto processor = makeProcessor();
        auto& engine = processor->getEngine();
        const auto folder = ToolTest::presetsFolder().getChildFile("Many");
        // The first round writes the presets and the banks, and later rounds use them again.
        if (!folder.isDirectory()) {
            {
                const std::scoped_lock held(engine);
                ToolTest::makeSimpleSound(engine.image());
            }
            folder.createDirectory();
            for (int i = 0; i < 40; ++i)
                ASSERT_TRUE(
                    engine.saveFxpFile(folder.getChildFile("P" + juce::String(i) + ".fxp")));
            for (int i = 0; i < 40; ++i)
                ToolTest::writeBank("Banks", "Bank " + juce::String(i), {{zoneRecord(60, 0, 127)}},
                                    {441000});
        }

        std::vector<float> reports;
        ASSERT_TRUE(start(engine, [&](float value) { reports.push_back(value); }, [](float) {}));
        // Waits until the tool has reported, so that the plugin is closed during the run and not
        // before it starts.
        ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }));
        const auto begun = std::chrono::steady_clock::now();
        // The destructor has to stop the job and join its thread. It may not wait for the
        // remaining files, which is what the time limit below checks.
        processor.reset();
        if (timedBuild)
            EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
        pumpMessages(20);
        // The closing report must still arrive after the engine is gone, so its delivery cannot
        // depend on the engine.
        EXPECT_EQ(reports.back(), 1.0f);
    }
}

/// A run on a thread of its own that waits at its first preset, up to a bound, until the host
/// has had its turn, so that the host's calls fall inside it.
struct HostDuringRun : ToolTest {
    HostDuringRun() {
        for (const auto* name : {"A", "B", "C"})
            savePreset("Pads", name);
    }

    // A test that fails halfway leaves the thread running, and destroying a joinable std::thread
    // ends the program. Setting hostDone first lets the run finish without waiting out its bound.
    ~HostDuringRun() override {
        hostDone = true;
        if (tool.joinable())
            tool.join();
    }

    // Returns once the first preset is being processed. A test that starts a second run must set
    // both flags back to false first, or this returns at once and nothing waits.
    void startRun() {
        tool = std::thread([this] {
            Preset_Processor(engine).batchProcess(
                "Pads", {},
                [this](const juce::File&, OS_PRESET&) {
                    inRun = true;
                    const auto bound = juce::Time::getMillisecondCounter() + 10000;
                    // Holds the run open until endRun. The bound of 10000 ms keeps a failed test
                    // from hanging, and tests check hostDone afterwards to know that their calls
                    // were inside the run. Later presets pass straight through, as the flag is
                    // then set.
                    while (!hostDone && juce::Time::getMillisecondCounter() < bound)
                        juce::Thread::sleep(1);
                    return Result::NoChange;
                },
                {}, {});
        });
        ASSERT_TRUE(pumpUntil([&] { return inRun.load(); }));
    }

    void endRun() {
        hostDone = true;
        tool.join();
        // The run's thread is joined by now, but work it left for the message thread still has to
        // be done before a test looks at the result.
        pumpMessages(20);
    }

    /// Runs a call of the host and gives how long it took, in seconds.
    template <typename Call>
    static double timed(Call&& call) {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        call();
        return (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    }

    // The state of the current program alone, as a host asks for it, next to the state of the
    // whole bank.
    static juce::MemoryBlock presetStateOf(juce::AudioProcessor& processor) {
        juce::MemoryBlock state;
        processor.getCurrentProgramStateInformation(state);
        return state;
    }

    struct States {
        juce::MemoryBlock bank, preset;
    };
    States statesOf(juce::AudioProcessor& of) { return {stateOf(of), presetStateOf(of)}; }

    /// Another sound, as a host would set it: the bank and its preset.
    States hostSound() {
        {
            const std::scoped_lock held(engine);
            makeSimpleSound(image);
            image.properties.name.assign("Set By Host");
            image.ampMod.pan = -30;
        }
        // Taken after the lock is released, and before setUserSound replaces the sound. The caller
        // gets states to set later, while the engine is back at the user's sound.
        auto sound = statesOf(*processor);
        setUserSound();
        return sound;
    }

    // The length of one block at the default rate, which is the limit for the host's timed calls.
    static constexpr double blockSeconds = processorBlockSize / defaultRate;

    std::thread tool;
    // Written by one thread and read by the other, hence atomic.
    std::atomic<bool> inRun = false, hostDone = false;
};

TEST_F(HostDuringRun, TheHostsStateCallsReturnWithinABlockAndWhatItSetsIsPutBackAtTheEnd) {
    if (!timedBuild)
        GTEST_SKIP() << "a sanitizer's build times nothing";
    for (const auto kind : {StateKind::bank, StateKind::preset}) {
        SCOPED_TRACE(kind == StateKind::bank ? "the host sets a bank" : "the host sets a preset");
        const bool bank = kind == StateKind::bank;
        const auto host = hostSound();
        const auto& hostState = bank ? host.bank : host.preset;
        // Sets the state through the call that belongs to its kind, so that one body serves both
        // rounds.
        const auto set = [&] {
            if (bank)
                setState(*processor, hostState);
            else
                processor->setCurrentProgramStateInformation(hostState.getData(),
                                                             int(hostState.getSize()));
        };
        const auto get = [&](bool ofBank) {
            return ofBank ? stateOf(*processor) : presetStateOf(*processor);
        };
        // What the same call leaves without a run.
        set();
        // The reference for the end of the test: after the run both states must equal what the
        // same call gives when no run is going.
        const auto expected = statesOf(*processor);
        setUserSound();
        const auto user = statesOf(*processor);

        // The round before left both flags true.
        inRun = hostDone = false;
        startRun();
        States got;
        EXPECT_LT(timed([&] { got.bank = stateOf(*processor); }), blockSeconds);
        EXPECT_LT(timed([&] { got.preset = presetStateOf(*processor); }), blockSeconds);
        // The engine holds a pack's preset at this moment. The host must get the user's sound, or
        // it would store that preset in its project.
        EXPECT_EQ(got.bank, user.bank) << "the state as the run found it";
        EXPECT_EQ(got.preset, user.preset);

        juce::MemoryBlock same;
        EXPECT_LT(timed(set), blockSeconds);
        EXPECT_LT(timed([&] { same = get(bank); }), blockSeconds);
        // Handed back byte for byte, though the engine cannot have taken it in while the run has
        // it.
        EXPECT_EQ(same, hostState) << "what the host set, before the run has ended";
        // The other kind is made from it, which may take longer.
        const auto other = get(!bank);
        // Guards the checks above: had the run gone past its time bound, the calls would have met
        // an idle engine.
        EXPECT_TRUE(inRun && !hostDone) << "the run is still going";

        endRun();
        // The host's newer state wins over the user's sound that the run set out to put back.
        EXPECT_EQ(image.properties.name.toString(), "Set By Host");
        EXPECT_EQ(stateOf(*processor), expected.bank);
        EXPECT_EQ(presetStateOf(*processor), expected.preset);
        // The other kind that the host got holds the same sound.
        const auto elsewhere = makeProcessor();
        // Loads the other kind into a fresh processor to compare the sound and not the bytes.
        if (bank)
            elsewhere->setCurrentProgramStateInformation(other.getData(), int(other.getSize()));
        else
            setState(*elsewhere, other);
        EXPECT_EQ(presetStateOf(*elsewhere), expected.preset);
    }
}

TEST_F(HostDuringRun, AStateThatThisVersionCannotReadIsKeptAndHandedBackAsWithoutARun) {
    if (!timedBuild)
        GTEST_SKIP() << "a sanitizer's build times nothing";
    const auto bytes = [](const std::string& text) {
        return juce::MemoryBlock(text.data(), text.size());
    };
    // A header that this version does not know, followed by filler. The preset below is the same
    // with a program's header.
    const auto newerBank = bytes("LUMAR9 Bank" + std::string(2000, '\x81'));
    const auto newerPreset = bytes("LUMAR9 Program" + std::string(900, '\x81'));
    const juce::MemoryBlock empty;
    setUserSound();
    const auto user = statesOf(*processor);
    const auto host = hostSound();

    using Calls = std::vector<std::pair<StateKind, const juce::MemoryBlock*>>;
    // The calls in "before" are made ahead of the run and those in "during" while it is held open.
    // The reference pass makes both in the same order with no run between them.
    struct Case {
        const char* name;
        Calls before, during;
    };
    const Case cases[] = {
        {"an empty state after a newer one",
         {{StateKind::bank, &newerBank}},
         {{StateKind::bank, &empty}}},
        {"a newer bank", {}, {{StateKind::bank, &newerBank}}},
        {"a newer preset", {}, {{StateKind::preset, &newerPreset}}},
        {"a newer bank set before the run", {{StateKind::bank, &newerBank}}, {}},
        {"a newer preset set before the run", {{StateKind::preset, &newerPreset}}, {}},
        {"a readable preset after a newer bank",
         {{StateKind::bank, &newerBank}},
         {{StateKind::preset, &host.preset}}},
        {"a newer bank after a readable one",
         {},
         {{StateKind::bank, &host.bank}, {StateKind::bank, &newerBank}}},
    };
    // Calls the processor directly, so that an empty block reaches it as it is, with a size of 0.
    const auto call = [&](const Calls& calls) {
        for (const auto& [kind, state] : calls) {
            if (kind == StateKind::bank)
                processor->setStateInformation(state->getData(), int(state->getSize()));
            else
                processor->setCurrentProgramStateInformation(state->getData(),
                                                             int(state->getSize()));
        }
    };
    const auto start = [&] {
        setState(*processor, user.bank); // drops what any earlier case left unread
        pumpMessages(5);
        ASSERT_EQ(statesOf(*processor).bank, user.bank);
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // What the same calls leave without a run.
        start();
        call(test.before);
        call(test.during);
        pumpMessages(5);
        const auto expected = statesOf(*processor);
        // Whether the state left a load error is part of the outcome, so it is compared after the
        // run as well.
        const bool expectedErrors = engine.hasPresetLoadErrors();

        start();
        call(test.before);
        // Taken after the first calls, so for a newer state set before the run this is that state
        // as the engine hands it back, and the run must not change the answer.
        const auto beforeRun = statesOf(*processor);
        inRun = hostDone = false;
        startRun();
        States got;
        EXPECT_LT(timed([&] { got = statesOf(*processor); }), blockSeconds);
        EXPECT_EQ(got.bank, beforeRun.bank) << "as just before the run";
        EXPECT_EQ(got.preset, beforeRun.preset);
        EXPECT_LT(timed([&] { call(test.during); }), blockSeconds);
        // Two cases make no call during the run, so they have no last state to compare.
        if (!test.during.empty()) {
            // A state with a tag comes back as the host set it, one without as the engine would
            // hand it back.
            const auto [kind, last] = test.during.back();
            const bool bank = kind == StateKind::bank;
            // Compared by address: the two states made by this processor are the tagged ones,
            // while the newer and the empty blocks are not.
            const bool tagged = last == &host.bank || last == &host.preset;
            const auto read = bank ? stateOf(*processor) : presetStateOf(*processor);
            EXPECT_EQ(read, tagged ? *last
                            : bank ? expected.bank
                                   : expected.preset)
                << "what the host set, before the run has ended";
        }
        EXPECT_TRUE(inRun && !hostDone) << "the run is still going";

        endRun();
        const auto after = statesOf(*processor);
        EXPECT_EQ(after.bank, expected.bank);
        EXPECT_EQ(after.preset, expected.preset);
        EXPECT_EQ(engine.hasPresetLoadErrors(), expectedErrors);
    }
}

TEST_F(HostDuringRun, AStateThatTheHostSetsLeavesNoCurrentFileHoweverItComesIn) {
    // Wherever the host's state goes in, directly or at the end of a run that it fell in, the
    // sound comes from the host and not from the file that was loaded before: a save or an undo
    // step does not take it for that file.
    auto& worker = processor->getPresetIO();
    const auto file = presetsFolder().getChildFile("Pads/B.fxp");
    struct Way {
        const char* name;
        bool duringRun, bank;
    };
    constexpr Way ways[] = {
        {"a bank, directly", false, true},
        {"a preset, directly", false, false},
        {"a bank, during a run", true, true},
        {"a preset, during a run", true, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Made before the file is loaded, since it changes the engine's sound twice.
        const auto host = hostSound();
        const auto& state = way.bank ? host.bank : host.preset;
        worker.loadPreset(file);
        ASSERT_TRUE(pumpUntil([&] { return !worker.isBusy(); }));
        // Makes sure that there is a current file, or the empty name at the end would prove
        // nothing.
        ASSERT_EQ(worker.getPresetName(), "Pads/B");

        inRun = hostDone = false;
        if (way.duringRun)
            startRun();
        if (way.bank)
            setState(*processor, state);
        else
            processor->setCurrentProgramStateInformation(state.getData(), int(state.getSize()));
        if (way.duringRun) {
            // The host's state waits for the end of the run, so up to then the name of the loaded
            // file stands.
            EXPECT_EQ(worker.getPresetName(), "Pads/B") << "the run has not put it back yet";
            endRun();
        }
        pumpMessages(20);
        EXPECT_EQ(image.properties.name.toString(), "Set By Host");
        // An empty name means that no file is current.
        EXPECT_EQ(worker.getPresetName(), "");
    }
}

TEST_F(HostDuringRun, APresetLoadAskedForDuringARunWaitsForItsEndAndComesAfterTheUserSound) {
    setUserSound();
    startRun();
    const auto file = presetsFolder().getChildFile("Pads/B.fxp");
    // The call must return within a block, so it can do no more than note the request while the
    // run holds the engine.
    EXPECT_LT(timed([&] { processor->getPresetIO().loadPreset(file); }), blockSeconds);
    EXPECT_LT(timed([&] { stateOf(*processor); }), blockSeconds);
    endRun();
    // The load is done after endRun has returned, so the test waits for it.
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    // The order matters: if the run put the user's sound back after the load, the preset that was
    // asked for would be lost.
    EXPECT_EQ(processor->getPresetIO().getPresetName(), "Pads/B");
    EXPECT_TRUE(image.properties.name.toString().endsWith("B"));
}

} // namespace
