/*
 * Exercises the whole plug-in processor as a host does: it plays blocks, saves and restores state,
 * sends controllers and asks for notices. Each test gets a fresh processor from the fixture, acts
 * on it and checks the sound, the state bytes or the messages that follow. What arrives through
 * the message loop is waited for with pumpUntil or waitFor. Preferences and product files outlive
 * a processor and are read by the next one, so several tests put back at their end what they wrote
 * there.
 */
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/ProcessorFixture.h"
#include "engine/edits/ChainEdits.h"
#include "framework/parameters/HostParameters.h"
#include "support/AllocationGuard.h"
#include "support/LogCapture.h"

#include <chrono>
#include <thread>

namespace Kivo::test {
namespace {

using Processor = ProcessorTest;
using testing::Contains;

juce::MemoryBlock block(const std::string& bytes) {
    return {bytes.data(), bytes.size()};
}

TEST_F(Processor, NeitherAllocatesNorFreesInABlock) {
    juce::AudioBuffer<float> audio(2, processorBlockSize);
    juce::MidiBuffer midi;
    const std::array<uint8_t, 100> dump{};
    // A dump of 100 bytes is too long for the storage inside a juce::MidiMessage, so a copy made
    // during the block would allocate and be counted.
    midi.addEvent(juce::MidiMessage::createSysExMessage(dump.data(), int(dump.size())), 0);
    for (int note = 0; note < 128; ++note)
        midi.addEvent(keyDown(note), note);
    for (const int number : {64, 74, 20, 97, 1, 121})
        midi.addEvent(controller(number, 127), 200);
    processor->keyboardState.noteOn(2, 60, 1.0f);
    // An armed target sends the controllers of the block through learning as well.
    engine.getMidiLearn().setMidiLearnTarget(&engine.instanceRecords().midiLearn.macro1);
    // As the keyboards of an open editor listen to the keys.
    struct Keys final : juce::MidiKeyboardState::Listener {
        void handleNoteOn(juce::MidiKeyboardState*, int, int, float) override { ++calls; }
        void handleNoteOff(juce::MidiKeyboardState*, int, int, float) override { ++calls; }
        int calls = 0;
    } keys;
    processor->keyboardState.addListener(&keys);

    const AllocationGuard guard;
    for (int i = 0; i < 20; ++i)
        processor->processBlock(audio, midi);
    EXPECT_EQ(guard.count(), 0);
    // Proves that the blocks played something; a silent engine would pass the count too easily.
    EXPECT_GT(audio.getMagnitude(0, processorBlockSize), 0.01f);
    // keys is a local that goes before the processor does, so it must leave the listeners here.
    processor->keyboardState.removeListener(&keys);
    EXPECT_GT(keys.calls, 0);
}

TEST_F(Processor, AHostsResetEndsNotesAndTailsWithinABlockThatAllocatesNothing) {
    auto& chain = image.mainGroup().chain;
    chain.delay.mix = 127;
    chain.delay.feedback = 120;
    chain.properties.count = 0;
    engine.update();
    for (const auto unit : {OSHelpers::FX::FXId::delay, OSHelpers::FX::FXId::reverb})
        OSHelpers::FX::addToChain(engine, -1, unit, 0);

    // A held chord, and the echoes and reverb of an earlier one.
    const auto tailAfter = [&](bool reset) {
        play(0.5, {keyDown(48), keyDown(55)});
        play(0.3, {keyUp(48), keyUp(55)});
        play(0.5, {keyDown(60), keyDown(64)});
        juce::AudioBuffer<float> audio(2, processorBlockSize);
        juce::MidiBuffer none;
        // The reset runs under the guard too, and has only this one block to take effect; the
        // level is measured over the second that follows.
        const AllocationGuard guard;
        if (reset)
            processor->reset();
        processor->processBlock(audio, none);
        EXPECT_EQ(guard.count(), 0);
        const double level = toDecibels(peak(play(1.0)));
        play(0.1, {keyUp(60), keyUp(64)});
        return level;
    };
    // Without the reset the held chord and the tails stay above -30 dB, which shows that there was
    // something to end.
    EXPECT_GT(tailAfter(false), -30.0);
    EXPECT_LT(tailAfter(true), -100.0);

    // Nothing of the reset is left over for the next note.
    EXPECT_NEAR(heardNote({keyDown(57)}), 57.0, 0.05);
}

TEST_F(Processor, HoldKeepsANoteUntilItIsSwitchedOff) {
    // With no release time, a note that hold did not keep would be gone before its pitch is taken.
    image.layers[0].amp.release = 0;
    engine.instanceRecords().sound.hold = 1;
    processor->keyboardState.noteOn(1, 57, 1.0f);
    play(0.01);
    EXPECT_NEAR(heardNote({keyUp(57)}), 57.0, 0.05);
    // Key 64 is pressed and let go at the same instant, and is still kept, now in place of 57.
    EXPECT_NEAR(heardNote({keyDown(64), keyUp(64)}), 64.0, 0.05);

    engine.instanceRecords().sound.hold = 0;
    play(0.2);
    // No key-up comes for 64 here: switching hold off is enough to end the note.
    EXPECT_TRUE(engine.voices().active().empty());
}

TEST_F(Processor, RestoresItsStateInAnotherInstance) {
    image.oscillators[0].transpose = 7;
    engine.setParameter(HostParam::macro2, 0.25f);
    processor->changeProgramName(0, "A name far longer than the sixteen bytes of the key");
    processor->changeProgramName(0, "Short");
    ASSERT_TRUE(processor->setTuningFromScale("Wide", true, {"", "1", "200.0"}, 60));
    EXPECT_FALSE(processor->setTuningFromScale("Bad", true, {"", "1", "0/1"}, 60));
    engine.instanceRecords().midiLearn.macro3 = 40;
    const auto bank = stateOf(*processor);
    juce::MemoryBlock preset;
    processor->getCurrentProgramStateInformation(preset);

    const auto other = makeProcessor();
    const auto noteOfKey = [&other](int key) {
        return keyHeardIn(test::play(*other, 0.25, {controller(40, 127), keyDown(key)}));
    };
    setState(*other, preset);
    EXPECT_EQ(other->getProgramName(0), "Short");
    EXPECT_EQ(other->getParameters()[HostParam::macro2]->getValue(), 0.25f);
    // Key 62 plus the transposition of 7 is 69: a single preset brings neither the scale nor the
    // controller map.
    EXPECT_NEAR(noteOfKey(62), 69.0, 0.05);
    EXPECT_EQ(other->getEngine().getParameter(HostParam::macro3), 0.0f);

    setState(*other, bank);
    // The bank brings the scale as well, whose one step is 200 cents: key 62 lies two steps above
    // 60, so 60 + 4 + 7 = 71. The refused scale has therefore left the first one in force.
    EXPECT_NEAR(noteOfKey(62), 71.0, 0.05);
    EXPECT_EQ(other->getEngine().getParameter(HostParam::macro3), 1.0f);

    setState(*processor, bank);
    waitFor("bankLoaded");
    setState(*processor, preset);
    waitFor("presetLoaded");
}

TEST_F(Processor, HandsBackAStateThatItCannotReadUntilTheUserMovesOn) {
    const auto own = stateOf(*processor);
    const std::string tail(2000, '\x81');
    for (const auto& foreign : {block("LUMAR9 Bank" + tail), block(tail), block("tiny")}) {
        setState(*processor, foreign);
        // The host gets back the very bytes it gave, so saving the project does not replace a
        // sound that could not be read.
        EXPECT_EQ(stateOf(*processor), foreign);
        // An undo step without a change is no edit, so the foreign state stays; once the pan has
        // moved, the next step lets it go.
        engine.pushUndoStep(false);
        EXPECT_EQ(stateOf(*processor), foreign);

        ++image.layers[0].amp.pan;
        engine.pushUndoStep(false);
        EXPECT_THAT(stateOf(*processor).toString().toStdString(),
                    testing::StartsWith("LUMAR5 Bank"));

        setState(*processor, foreign);
        setState(*processor, own);
        EXPECT_NE(stateOf(*processor), foreign);
    }

    processor->setStateInformation(nullptr, 0);
    processor->setCurrentProgramStateInformation("L", 1);
    // Null and one-byte states are passed over and leave a full state to save.
    EXPECT_GT(stateOf(*processor).getSize(), 100u);
}

TEST_F(Processor, IsSilentAndSaysWhyAfterAStateThatItCannotPlay) {
    const auto good = stateOf(*processor);
    auto damaged = good;
    // One flipped bit in the middle, past the header, is enough to count as damage.
    damaged[damaged.getSize() / 2] ^= 1;

    const std::pair<juce::MemoryBlock, const char*> cases[] = {
        {block("LUMAR6 Bank" + std::string(99, '\0')), "future_format"}, {damaged, "corrupted"}};
    for (const auto& [state, key] : cases) {
        setState(*processor, state);
        // The peak has to be exactly 0, not just low. The key-up leaves no key held for the next
        // case.
        EXPECT_EQ(peak(play(0.05, {keyDown(60), keyUp(60)})), 0.0);
        const auto notice = processor->getStartupNotices();
        EXPECT_EQ(notice.key, key);
        EXPECT_EQ(notice.parameters.at("name"), "LD Saw Init");

        setState(*processor, good);
        EXPECT_EQ(processor->getStartupNotices().kind, StartupNotice::Kind::none);
        EXPECT_NEAR(heardNote({keyDown(50)}), 50.0, 0.05);
    }
}

TEST_F(Processor, GivesTheMostPressingNoticeFirstAndHintsOnlyOnce) {
    const auto version = Paths::productDataFolder().getChildFile("version_l5.json");
    ASSERT_TRUE(writeFileSafely(version, R"({"version": "6.0"})"));
    engine.getSharedSettings().setString("/version", "6.0");
    Paths::libraryFolder().deleteRecursively();

    // Reading the notice while the library is missing does not use up the hint about the version;
    // once that has been given, new instances do not repeat it.
    EXPECT_EQ(processor->getStartupNotices().parameters.at("version"), "6.0");
    EXPECT_EQ(processor->getStartupNotices().key, "no_lib");
    Paths::libraryFolder().createDirectory();
    EXPECT_EQ(processor->getStartupNotices().key, "plugin_out_of_date");
    EXPECT_EQ(makeProcessor()->getStartupNotices().key, "");
    Paths::productDataFolder().deleteRecursively();
}

TEST_F(Processor, LearnsAControllerAndOffersItToNewInstances) {
    auto& map = engine.instanceRecords().midiLearn;
    engine.getMidiLearn().setMidiLearnTarget(&map.macro1);
    // Playing 0 seconds still runs one block. Modulation wheel, volume, sustain pedal and
    // controller reset are not learned, so learning stays active.
    play(0, {controller(1, 5), controller(7, 127), controller(64, 0), controller(121, 0)});
    EXPECT_TRUE(engine.getMidiLearn().isMidiLearnActive());

    play(0, {controller(74, 127), controller(74, 0), controller(74, 127)});
    waitFor("clearMidiLearn");
    // A last 0 tells the two apart: macro1 follows it, while the cutoff, which has 74 by default,
    // stays at 127.
    play(0, {controller(74, 0)});
    EXPECT_EQ(image.macros[0].value, 0.0f);
    EXPECT_EQ(image.mainGroup().chain.filter.cutoff, 127);
    EXPECT_EQ(map.mainCutoff, MIDILEARN_PRESET::unassigned);
    EXPECT_EQ(engine.getMidiLearn().getDefaultController(&map.mainCutoff), 74);
    EXPECT_EQ(makeProcessor()->getEngine().getMappedParameter(74), HostParam::macro1);

    const LogCapture log;
    const auto file = Paths::userFolder().getChildFile("bad.midimap");
    ASSERT_TRUE(writeFileSafely(file, R"({"macro1": 3, "macro2": "20"})"));
    EXPECT_EQ(engine.getMidiLearn().loadMapFile(file).error(),
              "json error: type must be number, but is string");
    EXPECT_THAT(log.errors(), Contains("json error: type must be number, but is string"));
    // The file is refused as a whole: macro1 keeps 74, although its own entry, 3, could be read.
    EXPECT_EQ(map.macro1, 74);

    engine.getMidiLearn().setMap({});
    EXPECT_EQ(makeProcessor()->getEngine().getMappedParameter(74), HostParam::mainCutoff);
}

TEST_F(Processor, AMapInThePreferencesThatCannotBeReadGivesTheDefaultMap) {
    auto& preferences = engine.getPreferences();
    const LogCapture log;
    for (const char* map : {R"({"mainCutoff": 20, "macro1": "3"})", "[20]"}) {
        SCOPED_TRACE(map);
        preferences.midiMap.set(*parseJson(map));
        preferences.save();
        const auto other = makeProcessor();
        // The readable entry is not taken either: 20 moves nothing and 74 stays with the cutoff.
        EXPECT_EQ(other->getEngine().instanceRecords().midiLearn.mainCutoff, 74);
        EXPECT_EQ(other->getEngine().getMappedParameter(74), HostParam::mainCutoff);
        EXPECT_EQ(other->getEngine().getMappedParameter(20), MoraAutomation::noParameter);
    }
    EXPECT_THAT(log.errors(), Contains("json error: type must be number, but is string"));
    preferences.midiMap.set(nullptr);
    preferences.save();
}

TEST_F(Processor, ControllersStepThroughPresetsUnlessThePreferencesForbidIt) {
    std::vector<EngineEvent> heard;
    const EventFIFO_Listener listener(engine.getEditorEvents(),
                                      [&](auto event) { heard.push_back(event); });
    auto& preferences = engine.getPreferences();

    preferences.midiCC = false;
    play(0, {controller(95, 127), controller(12, 127)});
    preferences.midiCC = true;
    preferences.midiPresetSelect = false;
    play(0, {controller(96, 127)});
    preferences.midiPresetSelect = true;
    play(0, {controller(97, 127)});

    // The listener was there from the start, so an event from the two forbidden blocks would stand
    // in the list as well.
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector{EngineEvent::nextPreset});
    EXPECT_EQ(image.macros[0].value, 0.0f);
}

TEST_F(Processor, ItsRelayRestsAfterAQuietSecondAndTheNextStirringBlockWakesItWithItsNews) {
    struct Stir {
        const char* what;
        juce::MidiMessage message;
        std::vector<EngineEvent> news; ///< what the block has to tell the editor
    };
    const Stir stirs[] = {
        {"a note", keyDown(60), {}},
        {"a controller that steps to the next preset",
         controller(97, 127),
         {EngineEvent::nextPreset}},
    };
    std::vector<EngineEvent> heard;
    const EventFIFO_Listener listener(engine.getEditorEvents(),
                                      [&](auto event) { heard.push_back(event); });
    // The relay counts its quiet turns at its own rate, so that no machine rests it early.
    constexpr auto quietSecond = std::chrono::milliseconds(1000);
    for (const auto& stir : stirs) {
        SCOPED_TRACE(stir.what);
        play(0.5, {juce::MidiMessage::allNotesOff(1)});
        play(1.0); // the tail of what the last case played
        const auto quietFrom = std::chrono::steady_clock::now();
        ASSERT_TRUE(pumpUntil([&] { return processor->isRelayResting(); }));
        EXPECT_GE(std::chrono::steady_clock::now() - quietFrom, quietSecond - quietSecond / 10);
        play(0.2);
        pumpMessages(100);
        EXPECT_TRUE(processor->isRelayResting()) << "silent blocks have no news";

        heard.clear();
        // From the host's audio thread, which the relay hears of only through the engine's wake.
        std::thread([&] { test::play(*processor, 0, {stir.message}); }).join();
        EXPECT_TRUE(pumpUntil([&] { return !processor->isRelayResting(); }));
        // For the note the list is empty and this holds at once; the comparison below then checks
        // that nothing had come.
        EXPECT_TRUE(pumpUntil([&] { return heard.size() >= stir.news.size(); }));
        EXPECT_EQ(heard, stir.news) << "the block's news reaches the editor";
    }
}

TEST_F(Processor, ListsPartPresetsOfTheLibraryAndTheUserAndNoticesNewOnes) {
    const auto library = Paths::folder(Paths::InLibrary::effectPresets);
    library.getChildFile("a.bucket_delay").create();
    library.getChildFile("not listed.txt").create();
    Paths::folder(Paths::InUserFolder::presets).getChildFile("b.insert").create();

    const auto& effects = *engine.getContentCaches().effects;
    engine.initLibraryCaches();
    // Two of the three files count, since the .txt is not a part preset; the library and the
    // user's folder are merged in one list.
    EXPECT_TRUE(pumpUntil([&] { return effects.getResults().size() == 2; }));
    // The cache is not told of this file; it has to find it by itself.
    library.getChildFile("c.eq").create();
    EXPECT_TRUE(pumpUntil([&] { return effects.getResults().size() == 3; }));
}

} // namespace
} // namespace Kivo::test
