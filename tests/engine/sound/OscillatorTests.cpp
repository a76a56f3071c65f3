/*
 * Checks what oscillator slots play and when they hold generators and samples. Most tests load
 * sine zones whose pitches differ, so the rounded pitch of a struck key tells which slot,
 * variation or zone was chosen. The later tests look at the bookkeeping instead: which names give
 * a slot generators, how slots share one sample, and what the clipboards copy. In the fixture a
 * transpose of 12 is neutral, so 19 means 7 semitones up.
 */
#include "engine/EngineFixture.h"

#include "engine/sound/Clipboards.h"

#include <gmock/gmock.h>

#include <set>

namespace Kivo::test {
namespace {

using testing::ElementsAre;

/// Zones are told apart by their pitch: each entry is {note heard at its root, root, low, high}.
Multisample::Ptr makeSample(const std::vector<std::vector<std::array<int, 4>>>& variations) {
    std::vector<Multisample::Variation> zones;
    for (const auto& variation : variations) {
        zones.emplace_back();
        for (const auto& [note, root, low, high] : variation)
            zones.back().push_back(
                sineZone(note, {.looped = true, .rootKey = root, .keyLow = low, .keyHigh = high}));
    }
    return std::make_shared<const Multisample>(std::move(zones));
}

struct Oscillators : EngineTest {
    /// The notes heard when one key is struck again and again.
    std::vector<int> strike(int times, int key = 60, int velocity = 127) {
        std::vector<int> notes;
        while (times-- > 0) {
            press(key, velocity);
            notes.push_back(int(std::lround(listenToPitch())));
            release(key);
            play(0.04);
        }
        return notes;
    }
};

} // namespace

TEST_F(Oscillators, PitchFollowsTranspositionDetuneAndKeyTracking) {
    oscillator.transpose += 5;
    oscillator.detune = -30;
    oscillator.keyTracking = 50;
    press(72);
    // Half key tracking turns the 12 keys above 60 into 6 semitones, and -30 cents is -0.3, which
    // makes 70.7.
    EXPECT_NEAR(listenToPitch(), 60 + 5 - 0.3 + 6, 0.02);

    oscillator.octaveUp = 1;
    oscillator.octaveUpLevel = 50;
    play(0.05);
    const auto both = play(0.2);
    // The octave is tracked by half too, so it lies 6 semitones above 70.7, at 76.7. Its level of
    // 50 percent acts squared: 0.5 * 0.5 = 0.25 of the main tone's amplitude.
    EXPECT_NEAR(amplitudeAt(both, noteHertz(76.7)) / amplitudeAt(both, noteHertz(70.7)), 0.25,
                0.01);
}

TEST_F(Oscillators, EveryTypePlaysTheKey) {
    using enum OscillatorType;
    const auto tone = makeSample({{{69, 69, 0, 127}}});
    // Random pitch, octave and position would blur the measured note.
    preset.cloud[0] = {.pitchVariation = 0, .octaveChance = 0, .positionVariation = 0};
    oscillator.stretchMode = TimeStretchMode::efficient;
    oscillator.sampleTempo = 0; // counts as the host's
    for (const auto type : {sample, timeStretch, retro, cloud, grain, wavetable, fm}) {
        loadSample(0, type, tone);
        // Exactly one sine cycle of 256 samples, which is the frame length given to the wavetable.
        const auto cycle = sine(defaultRate / 256, 256 / defaultRate);
        sound.slots[0].generators.setWavetable(
            std::make_shared<const WavetablePreset>(cycle, 256, 1));
        press(76);
        play(0.2);
        EXPECT_NEAR(listenToPitch(), 76, 0.3) << int(type);
        release(76);
        play(0.05);
        EXPECT_EQ(countVoices(), 0);
    }
}

TEST_F(Oscillators, ASyncedSampleFollowsTheTempoAndAOneShotEndsItsVoice) {
    std::vector<Multisample::Variation> oneShot(1);
    oneShot[0].push_back(sineZone(72, {}, 0.3));
    loadSample(0, OscillatorType::sample, std::make_shared<const Multisample>(std::move(oneShot)));
    oscillator.tempoSync = 1;
    oscillator.sampleTempo = 80;
    press(40);
    // The host's 120 BPM over the sample's 80 plays it 1.5 times as fast and about 7 semitones
    // higher, whatever the key. Its 0.3 s are over after 0.2 s, so the voice ends with the key
    // still down.
    EXPECT_NEAR(listenToPitch(), 72 + 12 * std::log2(1.5), 0.02);
    play(0.06);
    EXPECT_EQ(countVoices(), 0);
}

TEST_F(Oscillators, ASyncedLoopWithoutATempoOfItsOwnPlaysAsRecorded) {
    oscillator.tempoSync = 1;
    oscillator.stretchMode = TimeStretchMode::efficient;
    for (const auto type : {OscillatorType::sample, OscillatorType::timeStretch}) {
        loadSample(0, type, makeSample({{{72, 72, 0, 127}}}));
        // Neither value can serve as a tempo: dividing by 0 gives no finite speed, and -80 gives a
        // negative one. Both count as the host's tempo, so the speed is 1 and the pitch stays 72.
        for (const int16_t stored : {0, -80}) {
            oscillator.sampleTempo = stored;
            press(72);
            const auto heard = play(0.3);
            // Must come before the pitch is measured, which would mean nothing on samples that are
            // not finite.
            ASSERT_TRUE(allFinite(heard)) << int(type) << " at " << stored;
            EXPECT_NEAR(midiPitch(slice(heard, 0.1, 0.3)), 72, 0.3)
                << int(type) << " at " << stored;
            release(72);
            play(0.05);
        }
    }
}

TEST_F(Oscillators, ALayerPlaysThemInTurn) {
    for (const size_t slot : {7u, 63u}) {
        preset.oscillatorNames[slot] = preset.oscillatorNames[0];
        // Slot 7 gets 19 and sounds 67, slot 63 gets 15 and sounds 63, and slot 0 stays at 60.
        preset.oscillators[slot].transpose = int8_t(12 + slot % 10);
        layer.sources.plays[slot] = 1;
    }
    layer.sources.plays[20] = 1; // empty, so it gets no turn
    layer.properties.oscillatorMode = OscillatorMode::inTurn;
    load();
    // The first note already moves on from slot 0, so the turn runs 7, 63, 0 and then round again.
    EXPECT_THAT(strike(4), ElementsAre(67, 63, 60, 67));
}

TEST_F(Oscillators, ALayerDrawsOneOfThemForEachNote) {
    for (const size_t slot : {7u, 63u}) {
        preset.oscillatorNames[slot] = preset.oscillatorNames[0];
        preset.oscillators[slot].transpose = int8_t(12 + slot % 10);
        layer.sources.plays[slot] = 1;
    }
    layer.properties.oscillatorMode = OscillatorMode::random;
    load();
    const auto drawn = strike(24);
    EXPECT_EQ(std::set(drawn.begin(), drawn.end()), (std::set{60, 63, 67}));
    // In turn, each note would equal the one three strikes before it. Comparing the list with
    // itself shifted by three rules that out.
    EXPECT_FALSE(std::equal(drawn.begin() + 3, drawn.end(), drawn.begin())) << "not in turn";
}

TEST_F(Oscillators, VariationsFollowTheirMode) {
    loadSample(0, OscillatorType::sample,
               makeSample({{{70, 60, 0, 127}}, {{71, 60, 0, 127}}, {}, {{73, 60, 0, 100}}}));
    oscillator.variationMode = VariationMode::cycle;
    // The empty third variation passes its turn to the next that has a zone, so 73 is heard twice:
    // once for the empty one and once for its own turn.
    EXPECT_THAT(strike(5), ElementsAre(70, 71, 73, 73, 70));

    oscillator.variationMode = VariationMode::velocity;
    // Four variations split the velocities into quarters. 40 falls in the second, hence 71; 127
    // falls in the last, whose zone ends at key 100, so key 110 is silent.
    EXPECT_THAT(strike(1, 60, 40), ElementsAre(71));
    EXPECT_THAT(strike(1, 110, 127), ElementsAre(0)) << "that variation has nothing for the key";

    loadSample(0, OscillatorType::sample,
               makeSample({{{70, 60, 0, 127}}, {{71, 60, 0, 127}}, {{72, 60, 0, 127}}}));
    oscillator.variationMode = VariationMode::random;
    const auto drawn = strike(8);
    // A random draw must not repeat the variation just played, so no two neighbours in the list
    // are equal.
    EXPECT_EQ(std::ranges::adjacent_find(drawn), drawn.end());
}

TEST_F(Oscillators, ShiftBorrowsTheNeighboursSamples) {
    const auto sample = makeSample({{{70, 60, 40, 54}, {72, 60, 55, 64}, {74, 60, 65, 70}}});
    loadSample(0, OscillatorType::sample, sample);
    EXPECT_THAT(strike(1, 80), ElementsAre(0));
    EXPECT_FALSE(sound.findDisplayVoice());

    oscillator.shiftAmount = 5; // the octave instance has no sample here, and must stay without
    // Only the zone is borrowed. The key still plays at its own distance from the root, so key 60
    // gives the third zone's plain 74.
    EXPECT_THAT(strike(1), ElementsAre(74));
    oscillator.shiftAmount = 1;
    oscillator.shiftMode = SampleShiftMode::roundRobin;
    // The round goes through the zone below, the key's own and the zone above, then starts over.
    EXPECT_THAT(strike(4), ElementsAre(70, 72, 74, 70));

    oscillator.shiftAmount = 0;
    preset.retro[0].singleSample = 1;
    loadSample(0, OscillatorType::retro, sample);
    // One sample serves the whole keyboard: the zone around key 60, whose 72 sounds 12 lower at
    // key 48. The key's own zone would have given 58.
    EXPECT_THAT(strike(1, 48), ElementsAre(60));
}

TEST_F(Oscillators, TheNameDecidesWhetherASlotGetsGenerators) {
    using enum OscillatorType;
    struct Case {
        OscillatorType type;
        const char* name;
        size_t generators;
        bool layerActive;
        const char* nameAfter = name;
    };
    for (const auto& [type, name, generators, layerActive, nameAfter] : {
             // Sample types need both a folder and a name, and their layer stays inactive while no
             // audio has arrived, even with generators in place. FM needs no name at all. The last
             // case loses its name in loading, and only the folder is left.
             Case{virtualAnalog, "OSC/BASIC_SAW", 2, true},
             {virtualAnalog, "OSC/", 0, false},
             {virtualAnalog, "OSC/---", 0, false},
             {fm, "", 1, true},
             {sample, "Piano/Grand", 2, false},
             {cloud, "Piano/Grand", 1, false},
             {sample, "Piano/", 0, false},
             {sample, "Piano", 0, false},
             {grain, "Rom/xp Strings", 0, false, "Rom/"},
         }) {
        oscillator.type = type;
        preset.oscillatorNames[0].path.assign(name);
        load();
        EXPECT_EQ(sound.slots[0].generators.all().size(), generators) << name;
        EXPECT_EQ(layer.properties.active, layerActive) << name;
        EXPECT_EQ(preset.oscillatorNames[0].path.view(), nameAfter);
    }
}

TEST_F(Oscillators, SlotsOfOneNameShareASampleUntilTheLastLetsGo) {
    const std::pair<OscillatorType, const char*> names[] = {
        {OscillatorType::retro, "Keys/Grand"},
        {OscillatorType::wavetable, "Keys/Grand"},
        {OscillatorType::grain, "keys/GRAND"}};
    for (size_t slot = 1; const auto& [type, name] : names) {
        preset.oscillators[slot].type = type;
        preset.oscillatorNames[slot++].path.assign(name);
    }
    load();
    auto& slots = sound.slots;
    EXPECT_EQ(slots.getSampleContentFolder(), "");

    // Handing the sample to slot 1 also serves slot 3, whose name differs only in case. Slot 2 has
    // the same name but is a wavetable, which takes no multisample.
    slots.shareLoadedSample({1, "Keys/Grand"}, {.multisample = makeSample({{{60, 60, 0, 127}}})});
    // A weak pointer, so that the test itself does not keep the sample alive and can see the last
    // slot let go.
    const std::weak_ptr sample = slots[1].getMultisample();
    EXPECT_FALSE(slots[2].getSample().hasAudio());
    slots.releaseOscillator(1);
    EXPECT_TRUE(slots[3].isLoaded());
    EXPECT_EQ(slots.getSampleContentFolder(), "Keys");
    slots.releaseOscillator(3);
    EXPECT_TRUE(sample.expired());
}

TEST_F(Oscillators, PastingLoadsOnlyWhatDiffersAndRenumbersLayers) {
    reset(); // a stopped engine need not wait for a fade
    GeneratorClipboard generator;
    generator.copy(preset, 0);
    std::vector<int> loaded;
    const auto pasteInto = [&](int slot) {
        generator.paste(*this, preset, slot, [&](int at, const auto&) { loaded.push_back(at); });
    };
    preset.oscillatorNames[2] = preset.oscillatorNames[3] = preset.oscillatorNames[0];
    preset.oscillators[3].type = OscillatorType::fm;
    for (const int slot : {1, 2, 3})
        pasteInto(slot);
    // Slot 1 has another name and slot 3 another type, so both load. Slot 2 matches in both and
    // only takes over the settings.
    EXPECT_THAT(loaded, ElementsAre(1, 3));
    EXPECT_EQ(preset.oscillators[2].transpose, 12);

    LayerClipboard clipboard;
    layer.properties.name = "layer1";
    clipboard.copy(layer);
    clipboard.pasteProperties(*this, preset, 4);
    clipboard.pasteFilterAmp(*this, preset, 5);
    // A default name follows its new place: index 4 becomes "layer5". The two pastes stay apart,
    // so layer 4 keeps its default amp and layer 5 its disabled state.
    EXPECT_EQ(preset.layers[4].properties.name.view(), "layer5");
    EXPECT_EQ(preset.layers[4].amp.release, AMP_PRESET().release);
    EXPECT_EQ(preset.layers[5].amp.release, 0);
    EXPECT_FALSE(preset.layers[5].properties.enabled);
}

} // namespace Kivo::test
