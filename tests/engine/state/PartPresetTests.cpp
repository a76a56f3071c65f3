/*
 * Saves parts of a sound (a rack, a trance gate, a single effect) to files, loads them back
 * through the engine and checks the preset image, the returned errors and the sound. Further
 * fixtures add a delay to a chain and take it out, and clear a modulation destination. Those two
 * write settings straight into the image and call engine.update() before they play, whereas the
 * edit functions they test have to reach the engine without such a call.
 */
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/Messages.h"
#include "engine/ProcessorFixture.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/LiveEdits.h"
#include "engine/edits/PartPresets.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"
#include "presets/parts/EffectPresets.h"
#include "samples/bank/ImpulseFile.h"
#include "support/TempFolder.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;
using testing::Contains;

struct PartPresets : ProcessorTest {
    TempFolder folder;
    FX_GROUP_PRESET& main = image.fxGroups[mainFxGroup];
};

TEST_F(PartPresets, ARackSavedFromOneGroupReplacesAnother) {
    main.chain.delay.feedback = 11;
    main.properties.name.assign("Wide");
    const auto file = folder.file("Wide.lfp");
    ASSERT_TRUE(parts::writeRackPreset(engine, mainFxGroup, file));

    auto& target = image.fxGroups[4];
    // The target's reverb is switched on first and then compared with the source's, since a load
    // replaces the whole group and does not merge into it.
    target.chain.reverb.enabled = 1;
    ASSERT_TRUE(parts::loadRackPreset(engine, 4, file));
    EXPECT_EQ(target.chain.delay.feedback, 11);
    EXPECT_EQ(target.properties.name, "Wide");
    EXPECT_EQ(target.chain.properties.rackName, "Wide");
    EXPECT_EQ(target.chain.reverb.enabled, main.chain.reverb.enabled);
}

TEST_F(PartPresets, ARackThatSwitchesTheImpulseOnLoadsIt) {
    const auto impulses = Paths::folder(Paths::InLibrary::impulses);
    ASSERT_TRUE(impulses.createDirectory());
    ImpulseSamples room;
    room.left = room.right = std::vector<int16_t>(4410, 1000);
    ASSERT_TRUE(writeFileSafely(impulses.getChildFile(juce::String("Hall") + impulseExtension),
                                encodeImpulse(room, "Hall")));

    // The rack is a copy, changed and encoded outside the image, so the impulse stays off in the
    // engine until the file is loaded.
    auto rack = std::make_unique<FX_GROUP_PRESET>(main);
    rack->chain.impulse.enabled = 1;
    rack->chain.impulse.name.assign("Hall");
    const auto file = folder.file("Hall.lfp");
    ASSERT_TRUE(writeFileSafely(file, OSHelpers::FX::encodeRackPreset(*rack)));

    ASSERT_EQ(main.chain.impulse.enabled, 0);
    ASSERT_TRUE(parts::loadRackPreset(engine, mainFxGroup, file));
    // No wait stands between the load and this check, so the samples must be in place when
    // loadRackPreset returns.
    EXPECT_NE(engine.getFxGroupForDisplay(mainFxGroup).impulseSamples(), nullptr);
}

TEST_F(PartPresets, ARefusedFileLeavesTheSoundPlaying) {
    // One file exists but holds nothing a loader knows, the other is not there at all. The two
    // cases give different error keys, and the key's prefix tells the kind of part.
    const auto unknown = folder.file("Odd.lfp");
    ASSERT_TRUE(unknown.replaceWithText("LUMAR9 something else entirely"));
    const auto missing = folder.file("Missing.lfx");

    // Key 60 is pressed here and not released, so the last check can tell whether a refused load
    // cut the note.
    const auto sounding = heardNote({keyDown(60)});
    // A copy of the bytes, not a view, since a view would change along with the image and compare
    // equal whatever happened.
    const auto before = Bytes(bytesOf(image).begin(), bytesOf(image).end());
    EXPECT_EQ(parts::loadRackPreset(engine, 2, unknown).error(), "fx_unknown_format");
    EXPECT_EQ(parts::loadFXPreset(engine, 2, FXId::delay, unknown).error(), "fx_unknown_format");
    EXPECT_EQ(parts::loadFXPreset(engine, 2, FXId::delay, missing).error(), "fx_load_error");
    EXPECT_EQ(parts::loadTranceGatePreset(engine, 2, unknown).error(), "tg_unknown_format");
    EXPECT_EQ(parts::loadArpPreset(engine, 0, unknown).error(), "arp_unknown_format");
    EXPECT_EQ(Bytes(bytesOf(image).begin(), bytesOf(image).end()), before);
    // The held key goes on sounding: nothing ended the notes.
    EXPECT_NEAR(heardNote(), sounding, 0.05);
}

TEST_F(PartPresets, AGateAndAnEffectComeBackAsTheyWereSaved) {
    auto& gate = main.chain.tranceGate;
    gate.length = 5;
    main.chain.delay.time = 40;
    const auto gateFile = folder.file("Chop.ltp");
    const auto delayFile = folder.file("Echo.delay");
    ASSERT_TRUE(parts::writeTranceGatePreset(engine, mainFxGroup, gateFile));
    ASSERT_TRUE(parts::saveFXPreset(engine, mainFxGroup, FXId::delay, delayFile));

    // Other values are set between saving and loading, otherwise a load that did nothing would
    // pass.
    gate.length = 9;
    main.chain.delay.time = 2;
    ASSERT_TRUE(parts::loadTranceGatePreset(engine, mainFxGroup, gateFile));
    ASSERT_TRUE(parts::loadFXPreset(engine, mainFxGroup, FXId::delay, delayFile));
    EXPECT_EQ(gate.length, 5);
    // Nothing in this test sets the gate's name, so it can only stem from the file name.
    EXPECT_EQ(gate.name, "Chop");
    EXPECT_EQ(main.chain.delay.time, 40);
}

struct LivePartPresets : LiveEditTest {
    TempFolder folder;
    FX_GROUP_PRESET& main = image.fxGroups[mainFxGroup];
};

TEST_F(LivePartPresets, AnEffectPresetLoadsIntoAPlayingGroupWithoutAGap) {
    auto& reverb = main.chain.reverb;
    reverb.model.assign("hall");
    reverb.mix = 90;
    const auto file = folder.file("Wide.reverb");
    ASSERT_TRUE(parts::saveFXPreset(engine, mainFxGroup, FXId::reverb, file));
    // The group plays the room at mix 30 while the file holds the hall at 90, so the load changes
    // the model as well as a level under a sounding chord.
    reverb.model.assign("room");
    reverb.mix = 30;
    // Group -1 stands for the main group, and the last argument is the position in its chain.
    OSHelpers::FX::addToChain(engine, -1, FXId::reverb, 0);

    constexpr double loadAt = 0.6;
    LivePlayer player(*processor, {keyDown(48), keyDown(55), keyDown(60)});
    player.waitUntil(loadAt);
    ASSERT_TRUE(parts::loadFXPreset(engine, mainFxGroup, FXId::reverb, file));
    // The end of the load is read from the player, because the chord may have played on past 0.6 s
    // while the file was loading. The limits below count from this time.
    const double loaded = player.playedSeconds();
    // The windows checked below are 6 ms long and start 5 ms apart, so they overlap and leave no
    // stretch between them unheard. They begin at 0.2 s, once the chord has set in.
    const auto sound = player.finish(loaded + 0.4);

    EXPECT_EQ(reverb.model, "hall");
    // Not one block of the chord falls silent, and the unit's glide is heard as neither a click
    // nor a cut.
    for (double t = 0.2; t + 0.006 < loaded + 0.4; t += 0.005)
        EXPECT_GT(toDecibels(peakBetween(sound, t, t + 0.006)), -40.0) << "at " << t << " s";
    expectNoClickInPlaying(player, sound, loadAt - 0.1, loaded + 0.3);
}

TEST_F(PartPresets, ANameThatIsNoFileNameIsRefused) {
    // An empty name, two names with separators and one of 129 characters must each give an error
    // instead of a path.
    for (const auto& name : {juce::String(), juce::String("a/b"), juce::String("a:b"),
                             juce::String::repeatedString("x", 129)})
        EXPECT_EQ(parts::userPresetFile(name, ".lfp").error(), "plb_rename_error") << name;

    const auto file = parts::userPresetFile("Good one", ".lfp");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->getFileName(), "Good one.lfp");
    // The folder must exist once the name is accepted, so that a caller can write to the file at
    // once. It lies directly under the user folder.
    EXPECT_TRUE(file->getParentDirectory().isDirectory());
    EXPECT_EQ(file->getParentDirectory().getParentDirectory(), Paths::userFolder());
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;
using testing::Contains;

struct ChainEdits : ProcessorTest {
    /// The level of what is still heard well after a short note has ended.
    double tail() {
        const auto heard = play(1.0, {keyDown(60)});
        play(0.05, {keyUp(60)});
        // The first 0.3 s of this stretch and the 0.05 s played with the key up are left out, so
        // the level is taken from about 0.35 s after the release.
        return rms(slice(play(0.6), 0.3, 0.6));
    }
};

TEST_F(ChainEdits, AnAddedDelayIsHeardUntilItIsTakenOut) {
    auto& delay = image.fxGroups[mainFxGroup].chain.delay;
    // Full mix and a high feedback keep the echoes going long enough for tail() to catch them. The
    // empty chain and the zero release below make sure that without the delay almost nothing is
    // left to hear.
    delay.mix = 127;
    delay.feedback = 120;
    image.mainGroup().chain.properties.count = 0;
    image.layers[0].amp.release = 0;
    engine.update();
    const auto dry = tail();
    EXPECT_LT(dry, 1e-4);

    // Adding also switches the unit on, and in an empty chain it lands at position 0.
    const int position = OSHelpers::FX::addToChain(engine, -1, FXId::delay, 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(delay.enabled, 1);
    EXPECT_THAT(waitFor(Message::chainChanged), Contains(std::string(Message::chainChanged)));
    EXPECT_GT(tail(), dry + 1e-3);

    OSHelpers::FX::removeEffect(engine, -1, FXId::delay);
    EXPECT_EQ(delay.enabled, 0);
    EXPECT_FALSE(OSHelpers::FX::isInChain(image.mainGroup().chain, FXId::delay));
    // The echoes still running when the delay is taken out must be gone too, since the tail has to
    // match the dry one.
    EXPECT_NEAR(tail(), dry, 1e-4);
    // An id the chain does not accept gives -1, which cannot be mistaken for a position.
    EXPECT_EQ(OSHelpers::FX::addToChain(engine, -1, FXId(23), 0), -1);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

struct GroupModulation : ProcessorTest {};

TEST_F(GroupModulation, AClearedDestinationHoldsNoModulation) {
    auto& main = image.mainGroup();
    main.lfos[0].speed = 100;
    main.modSlots[0].source.assign("LFO1");
    main.modSlots[0].destination.assign("dlyMix");
    main.modSlots[0].amount = 127;
    engine.update();
    // The modulation table gets its values while the engine plays, so some sound is needed before
    // there is anything to clear.
    play(0.3, {keyDown(60)});

    const int dest = findFxGroupModDest(mainFxGroup, "dlyMix");
    ASSERT_GE(dest, 0);
    const auto& values = engine.getLiveModulation().table;
    // Without a value here the check after clearing would pass even if clearing did nothing.
    ASSERT_NE(values.peek(dest), 0.0f);
    // No block is played before the next check, so the call itself must set the value to zero.
    OSHelpers::FX::clearModDest(engine, "dlyMix", -1);
    EXPECT_EQ(values.peek(dest), 0.0f);

    // Names that stand for no destination are passed over.
    for (const auto* name : {"", "---", "nothing"})
        OSHelpers::FX::clearModDest(engine, name, -1);
}

} // namespace
} // namespace Kivo::test
