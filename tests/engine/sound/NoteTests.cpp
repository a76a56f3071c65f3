/*
 * Drives a whole engine with keys, pedal messages and previews, and judges it by what comes out:
 * measured pitch and level, voice counts and the list of held notes. A test edits the preset,
 * layer or instance first, then plays. Time passes only as sound is rendered, so play() and the
 * listening calls both measure and move the engine on. Where one engine is reused, a short play()
 * after a release lets the old voice end before the next measurement.
 */
#include "engine/EngineFixture.h"

#include <gmock/gmock.h>

namespace Kivo::test {

using Notes = EngineTest;
using testing::ElementsAre;

TEST_F(Notes, KeyZonesSplitTheKeyboard) {
    addLayer(1).keyZone = 1;
    addLayer(2).keyZone = 2;
    preset.oscillators[1].transpose += 7;
    // Zones count from 0 and start with their on switch. Key 59 falls to the fixture's layer in
    // zone 0, key 60 to layer 1 in zone 1, whose slot is 7 semitones up, hence 67. Layer 2 sits in
    // zone 2, which covers the whole keyboard but is off, so a second voice would betray it.
    preset.keyZones = {.count = 3, .zones = {{{1, 0, 59}, {1, 60, 127}, {0, 0, 127}}}};
    load();

    for (const auto [key, heard] : {std::pair{59, 59}, {60, 67}}) {
        press(key);
        EXPECT_NEAR(listenToPitch(), heard, 0.02);
        EXPECT_EQ(countVoices(), 1) << "a zone that is off takes no key";
        release(key);
        play(0.05);
    }
}

TEST(NoteTriggers, EachModeSoundsOnItsOwnEventAndEndsByItself) {
    using enum TriggerMode;
    for (const auto mode : {noteOff, pedalOn, pedalOff}) {
        const auto engine = makeEngine();
        engine->layer.properties.triggerMode = mode;
        engine->layer.amp.release = 40; // 0.47 s
        engine->sound.update();

        // Silence measures as pitch 0. The sound must also end with nothing to release it, since a
        // voice started by a key-up or a pedal has no held key.
        const auto expectSoundIf = [&](bool sounds, int note) {
            EXPECT_NEAR(engine->listenToPitch(), sounds ? note : 0, 0.05) << int(mode);
            engine->play(0.4);
            EXPECT_EQ(engine->countVoices(), 0);
        };
        engine->press(72);
        expectSoundIf(false, 0);
        engine->release(72);
        expectSoundIf(mode == noteOff, 72);
        // Controller 64 is the sustain pedal. A pedal event carries no key, so its note sounds at
        // 60, not at the 72 played before.
        engine->controller(64, 127);
        expectSoundIf(mode == pedalOn, 60);
        // Still in the pedal's down range, so this is a repeated value and not a second press.
        engine->controller(64, 100);
        expectSoundIf(false, 0);
        engine->controller(64, 0);
        expectSoundIf(mode == pedalOff, 60);
    }
}

TEST_F(Notes, AReleaseSoundsAsHardAsItsKeyWasStruck) {
    layer.properties.triggerMode = TriggerMode::noteOff;
    // The hold stage gives the note its length, as the key is already up when it starts. With full
    // tracking the level is proportional to velocity: 32 / 127 is about 0.25.
    layer.amp = {.velocityTracking = 127, .hold = 30, .release = 0};
    const auto releaseLevel = [&](int velocity) {
        press(84, velocity);
        release(84);
        const double level = listenToLevel();
        play(0.2);
        return level;
    };
    EXPECT_NEAR(releaseLevel(32) / releaseLevel(127), 32.0 / 127, 0.005);
}

TEST_F(Notes, LegatoGlidesOneVoiceThereAndBack) {
    layer.portamento = {.mode = PortamentoMode::legato, .speed = 5, .enabled = 1}; // one beat
    press(72);
    EXPECT_NEAR(listenToPitch(), 72, 0.02);

    press(84);
    const auto glide = play(0.6);
    // The glide is linear in semitones and takes 0.5 s for 12 of them. Around 0.125 s it is a
    // quarter through, 72 + 3 = 75, and around 0.375 s three quarters, 72 + 9 = 81.
    EXPECT_NEAR(midiPitch(slice(glide, 0.115, 0.135)), 75, 0.1);
    EXPECT_NEAR(midiPitch(slice(glide, 0.365, 0.385)), 81, 0.1);
    EXPECT_NEAR(midiPitch(slice(glide, 0.51, 0.6)), 84, 0.02);
    EXPECT_EQ(countVoices(), 1);

    // Key 72 is still down, so the voice returns to it instead of ending.
    release(84);
    play(0.5);
    EXPECT_NEAR(listenToPitch(), 72, 0.02);
    release(72);
    EXPECT_EQ(listenToPitch(), 0);
}

TEST_F(Notes, RetriggerRestartsTheEnvelopeAndLegatoDoesNot) {
    layer.amp = {.decay = 30, .sustain = 64, .release = 0}; // falls to a quarter in 0.2 s
    const auto riseAtSecondKey = [&](PortamentoMode mode) {
        preset.portamento = {.mode = mode, .speed = 0, .enabled = 1};
        press(72);
        play(0.3);
        const double sustained = listenToLevel();
        press(74);
        // The peak catches a new attack. A restart climbs from the sustained quarter to full
        // level, a ratio near 4, while legato stays near 1.
        const double again = peak(play(0.03));
        release({72, 74});
        play(0.1);
        return again / sustained;
    };
    EXPECT_NEAR(riseAtSecondKey(PortamentoMode::legato), 1.0, 0.1);
    EXPECT_GT(riseAtSecondKey(PortamentoMode::retrigger), 2.5);
}

TEST_F(Notes, PolyphonicPortamentoStartsEachVoiceAtTheLastNote) {
    layer.portamento = {.mode = PortamentoMode::poly, .speed = 12, .enabled = 1}; // 1/3 beat
    press(84);
    release(84);
    play(0.05);
    press(72);
    const auto glide = play(0.3);
    // A third of a beat is about 0.167 s here, so the middle of the glide from 84 to 72 lies near
    // 0.083 s, at 78. The start is 84 although that key was released before.
    EXPECT_NEAR(midiPitch(slice(glide, 0.075, 0.092)), 78, 0.15);
    EXPECT_NEAR(midiPitch(slice(glide, 0.18, 0.3)), 72, 0.02);
}

TEST_F(Notes, FollowTheTuningTableTheMasterTuningAndTheTransposition) {
    std::array<float, 128> quarterTones;
    for (int key = 0; float& pitch : quarterTones)
        pitch = 60.0f + float(key++ - 60) * 0.45f;
    setTuningTable(quarterTones);

    // Three keys above 60 at 0.45 semitones apiece give 61.35. The release must still find the
    // note, though its pitch is no whole key.
    press(63);
    EXPECT_NEAR(listenToPitch(), 61.35, 0.02);
    release(63);
    EXPECT_EQ(listenToPitch(), 0);

    setTuningTable({});
    instance.sound.masterTuning = 432;
    instance.sound.transpose = 1;
    sound.update();
    // The transposition counts octaves: key 57 sounds as 69, the A that the master tuning sets,
    // about 0.32 semitones below its place at 440 Hz.
    press(57);
    EXPECT_NEAR(listenToPitch(), 69 + 12 * std::log2(432.0 / 440), 0.02);
}

TEST(NoteScale, SnapsPlayedKeys) {
    using enum ScaleType;
    struct Case {
        SCALE_PRESET scale;
        int key, heard;
        bool ignored = false;
    };
    const auto played = ScaleMode::played;
    for (const auto& [scale, key, heard, ignored] : {
             // A key outside the scale moves down to the next one inside, as 66 does to 65 in C
             // major. The custom scale sends degree 11 to 12, so 71 goes up to 72. Root 122 wraps
             // to 122 % 12 = 2, which is D, and an unknown scale type changes nothing.
             Case{{played, 0, major}, 66, 65},
             {{played, 2, major}, 63, 62},
             {{ScaleMode::playedAndArpeggiated, 9, minor}, 61, 60},
             {{played, 0, locrian}, 67, 66},
             {{played, 0, custom, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}}, 71, 72},
             {{played, 122, major}, 63, 62},
             {{played, 0, ScaleType(99)}, 61, 61},
             {{ScaleMode::arpeggiated, 0, major}, 61, 61},
             {{played, 0, major}, 61, 61, true},
         }) {
        const auto engine = makeEngine();
        engine->instance.scale = scale;
        engine->layer.properties.ignoreScale = ignored;
        engine->press(key);
        EXPECT_NEAR(engine->listenToPitch(), heard, 0.02) << key;

        // With the root at 1, key 66 belongs to the major scale and would no longer map to 65, so
        // a release that snapped the key afresh would miss the sounding note.
        engine->instance.scale.root += 1;
        engine->release(key);
        EXPECT_EQ(engine->listenToPitch(), 0) << "a new scale must not leave the note hanging";
    }
}

TEST_F(Notes, StealingTakesAReleasedVoiceFirstAndThenTheOldest) {
    preset.properties.polyphony = 3;
    // A long release keeps 76 audible after its key is up, so it still occupies one of the three
    // voices.
    layer.amp.release = 127;
    const auto sounding = [&] {
        play(0.05);
        const auto chord = play(0.1);
        std::vector<int> notes;
        for (const int note : {72, 76, 79, 83, 86})
            if (amplitudeAt(chord, noteHertz(note)) > 0.05)
                notes.push_back(note);
        return notes;
    };
    for (const int note : {72, 76, 79}) {
        press(note);
        play(0.01);
    }
    release(76);
    EXPECT_THAT(sounding(), ElementsAre(72, 76, 79));
    press(83);
    EXPECT_THAT(sounding(), ElementsAre(72, 79, 83));
    // No released voice is left to take, so the oldest held note, 72, has to go.
    press(86);
    EXPECT_THAT(sounding(), ElementsAre(79, 83, 86));
    EXPECT_EQ(countVoices(), 3);
}

TEST_F(Notes, ARepeatedKeyReplacesItsNoteAndAllNotesOffEndsEverything) {
    press({60, 60, 64});
    play(0.05);
    EXPECT_THAT(heldNotes(), ElementsAre(60, 64));

    // The keyboard must be forgotten too, or the next phrase would not restart the LFO.
    preset.lfos[0] = {.shape = PresetLfoShape::risingSaw, .speed = 20, .retrigger = 1};
    sound.update();
    controller(123, 0);
    play(0.3);
    EXPECT_EQ(countVoices(), 0);
    press(67);
    play(0.01);
    EXPECT_LT(sound.globalModulation.lfo(0).getVoicePhase(0), 0.02);
}

TEST_F(Notes, ProbabilityThinsThemOut) {
    layer.properties.probability = 30;
    int sounded = 0;
    for (int note = 0; note < 400; ++note) {
        press(60);
        play(0.003);
        sounded += int(heldNotes().size());
        release(60);
        play(0.003);
    }
    // 30 percent of 400 is 120. The spread of such a draw is about 9 notes, so a margin of 30
    // rarely fails by chance.
    EXPECT_NEAR(sounded, 120, 30);
}

TEST_F(Notes, TheGlitchTakesTheLowestOctave) {
    press(5);
    play(0.01);
    // Switched on while 5 is held: that note began as a normal one, and its release must still end
    // it. Of the new keys 11 is the top of the lowest octave and is taken, and 12 plays.
    preset.fxGroups[3].chain.glitch.midiTrigger = 1;
    press({11, 12});
    release(5);
    play(0.01);
    EXPECT_THAT(heldNotes(), ElementsAre(12));
}

TEST_F(Notes, PreviewsSoundAfterTheirDelayFor190Ticks) {
    sound.previewNotes.setActive(true);
    sound.previewNotes.queuePreviewNote(PreviewNotes::everyLayer, 81, 50);
    const auto line = transcribe(play(0.4));
    ASSERT_THAT(notesOf(line), ElementsAre(81));
    EXPECT_NEAR(line[0].start, 50, 2);
    EXPECT_NEAR(line[0].end, 240 + 8, 4) << "and then a fade of 3 ms time constant";

    sound.previewNotes.queuePreviewNote(0, 81, 0);
    // One preview is due at once and the other later, and stopping has to deal with both.
    sound.previewNotes.queuePreviewNote(0, 84, 100);
    play(0.02);
    sound.previewNotes.stopPreviewNotes();
    EXPECT_EQ(listenToPitch(), 0);
}

} // namespace Kivo::test
