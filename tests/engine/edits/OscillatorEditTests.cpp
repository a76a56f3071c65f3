/*
 * Checks the edits on oscillator slots: which layers play them, their type, mute and solo, and the
 * rebuilding of their generators. A slot has a record and a name in the preset image, and
 * generators in the engine that are built from these. The tests therefore compare the image, the
 * engine's slots, the list of written fields and the sound itself. A slot may be shared, so its
 * contents are reset only when its first layer takes it or its last one gives it up.
 */
#include "LiveEdits.h"
#include "engine/edits/OscillatorEdits.h"
#include "model/preset/Queries.h"

namespace Kivo::test {
namespace {

// Tells whether an edit reported exactly this field. Address and size must both match, so an entry
// for a whole record does not count for a field inside it, even the first one at the same address.
bool wrote(const WrittenFields& written, const auto& field) {
    return std::ranges::any_of(written, [&](const WrittenField& entry) {
        return entry.start == &field && entry.size == sizeof field;
    });
}

struct Membership : ProcessorTest {
    /// Layer 0 plays slot 0, as in the init sound; layer 2 plays slot 5, a transposed square.
    Membership() {
        auto& second = image.layers[2];
        second.properties.enabled = 1;
        second.sources.plays[5] = 1;
        image.oscillators[5].transpose = 7;
        image.oscillatorNames[5].path.assign("OSC/BASIC_SQR");
        // The generators take their waveform when they are made, so the name has to be in the
        // image before this call.
        engine.getOscillatorSlots().createGenerator(5);
        engine.update();
    }

    // Refers into the image, so it shows the slot as each edit leaves it.
    const OSC_PRESET& slot5 = image.oscillators[5];
};

TEST_F(Membership, ASharedSlotKeepsWhatItPlays) {
    const auto written = OSHelpers::OSC::setOscillatorMembership(engine, 0, 5, true);
    EXPECT_EQ(slot5.transpose, 7);
    EXPECT_EQ(image.oscillatorNames[5].path.view(), "OSC/BASIC_SQR");
    EXPECT_EQ(OSHelpers::Layer::getLayersUsingOscillator(image, 5), (std::vector{0, 2}));
    EXPECT_TRUE(wrote(written, image.layers[0].sources.plays[5]));
    // Only the membership flag is reported; the slot's own record must stay out of the list, as
    // layer 2 plays from it.
    EXPECT_FALSE(wrote(written, slot5));

    OSHelpers::OSC::setOscillatorMembership(engine, 0, 5, false);
    EXPECT_EQ(slot5.transpose, 7) << "layer 2 still plays it";
    EXPECT_TRUE(engine.getOscillatorSlots()[5].isLoaded());
}

TEST_F(Membership, AFreeSlotBecomesASawWhateverItHeld) {
    // Leftovers in a slot no layer plays. Taking it must replace the type, level and name
    // together, or the new saw would start with old settings.
    image.oscillators[9].type = OscillatorType::wavetable;
    image.oscillators[9].level = 3;
    image.oscillatorNames[9].path.assign("Tables/&Glass");
    const auto written = OSHelpers::OSC::setOscillatorMembership(engine, 2, 9, true);

    EXPECT_TRUE(sameBytes(image.oscillators[9], OSC_PRESET{}));
    EXPECT_EQ(image.oscillatorNames[9].path.view(), "OSC/BASIC_SAW");
    EXPECT_TRUE(engine.getOscillatorSlots()[9].isLoaded());
    EXPECT_TRUE(wrote(written, image.oscillators[9]));
    EXPECT_TRUE(wrote(written, image.oscillatorNames[9]));
}

TEST_F(Membership, TheLastLayerToGiveASlotUpReleasesIt) {
    // Layer 2 is the only one playing slot 5, so this removal resets the record and unloads the
    // generators too.
    OSHelpers::OSC::setOscillatorMembership(engine, 2, 5, false);
    EXPECT_TRUE(sameBytes(slot5, OSC_PRESET{}));
    EXPECT_EQ(image.oscillatorNames[5].path.view(), "OSC/");
    EXPECT_FALSE(engine.getOscillatorSlots()[5].isLoaded());
    EXPECT_THAT(OSHelpers::OSC::getFreeOscillators(image), testing::Contains(5));
}

TEST_F(Membership, TakingOutASlotThatTheLayerDoesNotPlayLeavesItsOwnerAlone) {
    // Layer 0 never had slot 5. The request must not count as the last layer leaving, which would
    // release the slot under layer 2.
    OSHelpers::OSC::setOscillatorMembership(engine, 0, 5, false);
    EXPECT_EQ(slot5.transpose, 7);
    EXPECT_TRUE(engine.getOscillatorSlots()[5].isLoaded());
    EXPECT_EQ(OSHelpers::Layer::getLayersUsingOscillator(image, 5), std::vector{2});
}

TEST_F(ProcessorTest, RebuiltGeneratorsTakeWhatTheyReadOnlyWhenMadeAndKeepTheirSample) {
    // A waveform is given to the generators when they are made: a square written into the image
    // is heard only once they are rebuilt.
    const int note = 57;
    // Strength of the second harmonic relative to the fundamental, measured after the attack. In
    // an ideal saw it is one half and in an ideal square zero, so the limits 0.15 and 0.05 tell
    // the two apart.
    const auto secondHarmonic = [&](const Signal& heard) {
        const auto steady = slice(heard, 0.1, 0.3);
        const double fundamental = pitch(steady);
        return amplitudeAt(steady, 2 * fundamental) / amplitudeAt(steady, fundamental);
    };
    EXPECT_GT(secondHarmonic(play(0.3, {keyDown(note)})), 0.15) << "a saw has even harmonics";
    // The key is let go between measurements so that each one hears a newly started note.
    play(0.1, {keyUp(note)});
    image.oscillatorNames[0].path.assign("OSC/BASIC_SQR");
    engine.update();
    EXPECT_GT(secondHarmonic(play(0.3, {keyDown(note)})), 0.15) << "not yet rebuilt";
    play(0.1, {keyUp(note)});

    OSHelpers::OSC::rebuildGenerators(engine, 0);
    EXPECT_LT(secondHarmonic(play(0.3, {keyDown(note)})), 0.05) << "a square has none";
    play(0.1, {keyUp(note)});

    // The nearest indices on either side of the valid range; both calls must leave the loaded slot
    // 0 as it is.
    for (const int outside : {-1, numOscillators})
        OSHelpers::OSC::rebuildGenerators(engine, outside);
    EXPECT_TRUE(engine.getOscillatorSlots()[0].isLoaded());
}

TEST_F(ProcessorTest, ExclusiveSwitchesLeaveOneSlotOrNone) {
    using Edit = WrittenFields (*)(OS&, int, bool);
    // Mute and solo follow the same rule, so each edit is paired with the field it writes and one
    // loop checks both.
    const std::pair<Edit, uint8_t OSC_PRESET::*> switches[]{
        {OSHelpers::OSC::setMutedExclusive, &OSC_PRESET::mute},
        {OSHelpers::OSC::setSoloedExclusive, &OSC_PRESET::solo}};
    for (const auto& [edit, field] : switches) {
        // Two other slots are switched on first, so the exclusive edit has something to clear.
        image.oscillators[3].*field = 1;
        image.oscillators[40].*field = 1;
        // Every slot is reported, including those whose value did not change.
        EXPECT_EQ(edit(engine, 7, true).size(), size_t(numOscillators));
        for (int slot = 0; slot < numOscillators; ++slot)
            EXPECT_EQ(image.oscillators[size_t(slot)].*field, slot == 7 ? 1 : 0) << slot;
        edit(engine, 7, false);
        EXPECT_TRUE(std::ranges::none_of(image.oscillators,
                                         [&](const OSC_PRESET& record) { return record.*field; }));
    }
}

TEST_F(ProcessorTest, AMutedSlotFallsSilentAndASoloedOneSilencesTheOthers) {
    EXPECT_GT(peak(slice(play(0.2, {keyDown(57)}), 0.1, 0.2)), 0.01);
    EXPECT_TRUE(wrote(OSHelpers::OSC::setMuted(engine, 0, true), image.oscillators[0].mute));
    // Key 57 is still held from the line above, so only the mute can silence it.
    EXPECT_LT(peak(slice(play(0.2), 0.1, 0.2)), 1e-3);
    OSHelpers::OSC::setMuted(engine, 0, false);

    OSHelpers::OSC::setOscillatorMembership(engine, 0, 1, true);
    // An octave up sets slot 1 apart from slot 0: key 57 is heard as 69 from slot 1 and as 57 from
    // slot 0.
    image.oscillators[1].transpose = 12;
    engine.update();
    OSHelpers::OSC::setSoloed(engine, 1, true);
    EXPECT_NEAR(heardNote({keyUp(57), keyDown(57)}), 69.0, 0.05) << "slot 1 alone";
    // The solo is lifted before the mute is set, so the last reading depends on the mute alone.
    OSHelpers::OSC::setSoloed(engine, 1, false);
    OSHelpers::OSC::setMuted(engine, 1, true);
    EXPECT_NEAR(heardNote({keyUp(57), keyDown(57)}), 57.0, 0.05) << "slot 0 alone";
}

struct LiveMembership : LiveEditTest {};

TEST_F(LiveMembership, ASlotTakenOutOfAPlayingLayerFallsSilentAndOneTakenInSoundsWithoutAClick) {
    LivePlayer player(*processor, {keyDown(57), keyDown(64), keyDown(69)});
    player.waitUntil(0.4);
    // Slot 0 is the only one the layer plays, so the held chord must die away completely.
    OSHelpers::OSC::setOscillatorMembership(engine, 0, 0, false);
    player.waitUntil(0.8);
    // Slot 3 is free and so becomes a default saw, which is why the level is expected to return to
    // within 30 percent of the first one.
    OSHelpers::OSC::setOscillatorMembership(engine, 0, 3, true);
    const auto sound = player.finish(1.3);

    EXPECT_GT(peakBetween(sound, 0.2, 0.4), 0.01);
    EXPECT_LT(peakBetween(sound, 0.6, 0.8), 1e-3) << "the layer plays nothing";
    EXPECT_GT(peakBetween(sound, 1.1, 1.3), 0.01) << "the held keys sound again";
    EXPECT_NEAR(peakBetween(sound, 1.1, 1.3), peakBetween(sound, 0.2, 0.4),
                0.3 * peakBetween(sound, 0.2, 0.4))
        << "a fresh saw, as before";
    // Starts at 0.1 s to leave out the chord's onset, but covers both edits, at about 0.4 and 0.8
    // s.
    expectNoClickInPlaying(player, sound, 0.1, 1.3);
}

TEST_F(LiveMembership, ATypeSwitchedUnderAHeldChordSoundsAtOnceWithoutAClick) {
    LivePlayer player(*processor, {keyDown(57), keyDown(64)});
    player.waitUntil(0.4);
    const auto written = OSHelpers::OSC::setOscillatorType(engine, 0, int(OscillatorType::fm));
    const auto sound = player.finish(0.9);

    EXPECT_EQ(engine.getOscillatorSlots()[0].type, OscillatorType::fm);
    EXPECT_TRUE(wrote(written, image.oscillators[0].type));
    // The switch writes the slot's name as well as its type, so a caller passing on the written
    // fields needs both.
    EXPECT_TRUE(wrote(written, image.oscillatorNames[0]));
    EXPECT_GT(peakBetween(sound, 0.6, 0.9), 0.01) << "the held keys sound again";
    expectNoClickInPlaying(player, sound, 0.1, 0.9);
}

TEST_F(ProcessorTest, ClearingASlotBuildsItsGeneratorsAgainForWhatTheImageHolds) {
    // Written straight into the image, so the generators still have the old type until the slot is
    // cleared. Clearing reads the image and does not reset it: the slot comes back as fm and still
    // sounds.
    image.oscillators[0].type = OscillatorType::fm;
    OSHelpers::OSC::clearOscillator(engine, 0);
    EXPECT_EQ(engine.getOscillatorSlots()[0].type, OscillatorType::fm);
    EXPECT_GT(peak(slice(play(0.2, {keyDown(57)}), 0.1, 0.2)), 0.01);
}

} // namespace
} // namespace Kivo::test
