/*
 * Plays keys into an engine with the arpeggiator on and checks which notes come out, when, how
 * long and how loud. Changed settings are handed over with sound.update(); press, play and release
 * then move the phrase on, and transcribe turns the sound into a list of notes. Expected starts
 * are given in steps of 125 ms, whatever tempo or speed a test sets. The Arpeggio fixture begins
 * in up mode, and Sequence lays a phrase of three notes over it.
 */
#include "dsp/core/Random.h"
#include "engine/EngineFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace Kivo::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr int c = 72, e = 76, g = 79;
constexpr double stepMs = 125; ///< a sixteenth at 120 beats a minute
constexpr double slackMs = 2.5;

/// Sixteenths that last half their step.
void switchOn(ARP_PRESET& arp, ArpMode mode = ArpMode::up) {
    arp.enabled = 1;
    arp.mode = mode;
    arp.speed = 2;
    arp.gate = 64;
}

// Starts count from the beginning of the transcribed sound, and a note is heard about 1 ms after
// its step. A wrong number of notes ends only this helper, not the calling test.
void expectStarts(const std::vector<HeardNote>& line, std::vector<double> steps) {
    ASSERT_EQ(line.size(), steps.size());
    for (size_t i = 0; i < line.size(); ++i)
        EXPECT_NEAR(line[i].start, steps[i] * stepMs + 1, slackMs) << "note " << i;
}

struct Arpeggio : EngineTest {
    Arpeggio() { switchOn(layer.arp); }

    std::vector<HeardNote> hear(double steps) {
        // Stops 10 ms short to keep the next step out: hear(4) plays 490 ms, and the fifth note
        // would start at 500.
        return transcribe(play((steps * stepMs - 10) / 1000));
    }
};

struct Sequence : Arpeggio {
    /// Four steps: a note, another on the second step, a third halfway through the third.
    Sequence() {
        layer.arp.mode = ArpMode::sequence;
        layer.arp.gate = 127;
        layer.arp.length = 4;
        // Each delta counts from the note before, with 32 to a step: the notes start at 0, 32 and
        // 80, or 0, 1 and 2.5 steps. The wrap of 48 leads from the last note back to the first, at
        // 128 or 4 steps.
        layer.sequence = {.count = 3, .wrap = 48, .firstLooped = 0, .last = 2};
        layer.sequence.notes[0] = {.delta = 0, .length = 16, .pitch = 0};
        layer.sequence.notes[1] = {.delta = 32, .length = 32, .pitch = 7};
        layer.sequence.notes[2] = {.delta = 48, .length = 16, .pitch = -5, .velocity = 63};
    }
};

} // namespace

TEST(ArpeggioModes, PlayTheKeysInTheirOrderAndOnTheBeat) {
    using enum ArpMode;
    struct Case {
        ArpMode mode;
        std::vector<int> notes;
        int8_t extraOctaves = 0;
        ArpKeyFilter filter = ArpKeyFilter::all;
    };
    for (const auto& [mode, notes, extraOctaves, filter] : {
             Case{up, {c, e, g, c, e, g, c}},
             {down, {g, e, c, g, e, c, g}},
             {upAndDown, {c, e, g, e, c, e, g}},
             {asPlayed, {e, g, c, e, g, c, e}},
             {up, {c, e, g, c + 12, e + 12, g + 12, c}, 1},
             {up, {e, e + 12, e + 24, e, e + 12, e + 24, e}, 2, ArpKeyFilter::first},
             {down, {c, c, c, c, c, c, c}, 0, ArpKeyFilter::lowest},
             {up, {g, g, g, g, g, g, g}, 0, ArpKeyFilter::highest},
         }) {
        const auto engine = makeEngine();
        auto& arp = engine->layer.arp;
        switchOn(arp, mode);
        arp.extraOctaves = extraOctaves;
        arp.keyFilter = filter;
        engine->sound.update();

        // Pressed out of pitch order, which tells asPlayed and the first key from the sorted
        // modes.
        engine->press({e, g, c});
        // Seven steps start within 860 ms, the last at 750; the eighth would come at 875.
        const auto line = transcribe(engine->play(0.86));
        EXPECT_EQ(notesOf(line), notes);
        expectStarts(line, {0, 1, 2, 3, 4, 5, 6});

        engine->release({e, g, c});
        engine->play(0.05);
        EXPECT_EQ(engine->countVoices(), 0);
    }
}

TEST_F(Arpeggio, RandomModeDrawsFromAllHeldKeys) {
    layer.arp.mode = ArpMode::random;
    sound.update();
    press({c, e, g});
    const auto notes = notesOf(hear(16));
    EXPECT_EQ(notes.size(), 16u);
    EXPECT_EQ(std::set(notes.begin(), notes.end()), (std::set{c, e, g}));
    // A plain cycle of the three keys would equal itself when moved by three notes.
    EXPECT_FALSE(std::equal(notes.begin() + 3, notes.end(), notes.begin())) << "it has no period";
}

TEST_F(Arpeggio, ChordModeStrumsTheKeysAndChangesOctaveWithEachStep) {
    layer.arp.mode = ArpMode::chord;
    layer.arp.extraOctaves = 1;
    layer.arp.speed = 4; // 500 ms
    layer.arp.strum = 60;
    sound.update();
    press({g, c, e});
    const auto chords = play(0.9);

    const auto heardAt = [&](double seconds) {
        std::vector<int> notes;
        for (const int note : {c, e, g, c + 12, e + 12, g + 12})
            if (amplitudeAt(slice(chords, seconds, seconds + 0.04), noteHertz(note)) > 0.1)
                notes.push_back(note);
        return notes;
    };
    EXPECT_THAT(heardAt(0.01), ElementsAre(c));
    EXPECT_THAT(heardAt(0.08), ElementsAre(c, e));
    EXPECT_THAT(heardAt(0.18), ElementsAre(c, e, g));
    // The gate closes about 250 ms into the chord for all keys together, even for those that the
    // strum started late.
    EXPECT_THAT(heardAt(0.35), ElementsAre());
    EXPECT_THAT(heardAt(0.68), ElementsAre(c + 12, e + 12, g + 12));
}

TEST_F(Arpeggio, AKeyJoinsTheFirstChordOnItsStrumAndLaterOnesWaitForTheNextStep) {
    layer.arp.mode = ArpMode::chord;
    layer.arp.speed = 4; // 500 ms
    layer.arp.gate = 127;
    layer.arp.strum = 120; // ticks, and up to a quarter more at random
    sound.update();

    // The time from is in milliseconds of the given signal, not of the phrase: joined begins at 30
    // ms and waiting at 600.
    const auto hears = [&](Samples signal, double from, int note) {
        return amplitudeAt(slice(signal, from / 1000, from / 1000 + 0.04), noteHertz(note)) > 0.1;
    };
    press(c);
    play(0.03);
    press(e); // 30 ms into the first chord: it takes the second place, 120 to 150 ms in
    const auto joined = play(0.2);
    EXPECT_TRUE(hears(joined, 0, c));
    EXPECT_FALSE(hears(joined, 30, e));
    EXPECT_TRUE(hears(joined, 125, e));

    play(0.37);
    press(g); // during the second chord
    const auto waiting = play(0.8);
    // This is 850 ms into the phrase. A third place in the second chord would have sounded by 500
    // + 2 * 150 = 800, so g was not let into it.
    EXPECT_FALSE(hears(waiting, 250, g));
    EXPECT_TRUE(hears(waiting, 250, e));
    EXPECT_TRUE(hears(waiting, 720, g)) << "third in the next chord";
}

TEST_F(Arpeggio, ThePhraseKeepsTheFirstKeysVelocityOrTakesTheLatest) {
    layer.amp.velocityTracking = 127;
    for (const auto source : {ArpVelocitySource::first, ArpVelocitySource::last}) {
        instance.sound.arpVelocitySource = source;
        sound.update();
        press(c, 127);
        const auto first = transcribe(play(0.09));
        press(g, 32); // between the first step and the second
        const auto later = hear(2);
        release({c, g});
        play(0.3);

        ASSERT_THAT(notesOf(first), ElementsAre(c));
        ASSERT_THAT(notesOf(later), UnorderedElementsAre(c, g));
        // At full tracking the level follows velocity / 127. With the latest velocity, c drops to
        // 32 / 127 = 0.25 as well, though its own key was pressed at 127.
        const double expected = source == ArpVelocitySource::first ? 1.0 : 32.0 / 127;
        for (const auto& note : later)
            EXPECT_NEAR(note.level / first[0].level, expected, 0.03) << int(source);
    }
}

TEST_F(Arpeggio, AFeatureLineCanBypassTheLayersOwn) {
    preset.featureMatrix[0].arpeggiatorOff = 1;
    sound.update();
    press({c, e});
    play(0.01);
    EXPECT_THAT(heldNotes(), ElementsAre(c, e)) << "played as a chord";

    release({c, e});
    play(0.3);
    switchOn(preset.arp);
    sound.update();
    press({c, e});
    play(0.01);
    EXPECT_THAT(heldNotes(), ElementsAre(c)) << "the preset's own is not bypassed";
}

TEST_F(Arpeggio, ASilentChordStillDrawsItsStrum) {
    const auto drawsInOneStep = [&] {
        play(0.01);
        // A copy of the shared generator is advanced until it meets the state found after playing,
        // which counts the draws. The 10 ms before take it past the first chord, so just one step
        // falls in between.
        RandomGenerator before{SharedRandom().state};
        play(stepMs / 1000);
        const uint32_t after = SharedRandom().state;
        for (int draws = 0; draws < 8; ++draws, before.next())
            if (before.state == after)
                return draws;
        return -1;
    };
    layer.arp.mode = ArpMode::chord;
    layer.arp.strum = 10;
    preset.featureMatrix[0].layerOff = 1;
    sound.update();
    press({c, e, g});
    // The gaps are drawn even without voices, so switching the layer off does not save these
    // random numbers for later use.
    EXPECT_EQ(drawsInOneStep(), 1 + 3) << "the layer's chance, and a strum gap for each key";
    EXPECT_EQ(countVoices(), 0);
}

TEST_F(Arpeggio, ThePatternGivesRestsLengthsPitchesAndVelocitiesAndLoops) {
    layer.amp.velocityTracking = 127;
    layer.arp.length = 4;
    layer.arp.loopStart = 2;
    // A length of 32 fills one step and 0 is a rest. After step 3 comes loopStart again, so the
    // steps run 0, 1, 2, 3, 2, 3.
    layer.arpPattern.steps[0] = {.length = 64};
    layer.arpPattern.steps[1] = {.length = 0};
    layer.arpPattern.steps[2] = {.length = 32, .octave = 1, .semitone = -2, .velocity = 63};
    layer.arpPattern.steps[3] = {.length = 320, .semitone = 3}; // cut at the pattern's end
    sound.update();

    press(c);
    const auto line = hear(6);
    ASSERT_THAT(notesOf(line), ElementsAre(c, c + 10, c + 3, c + 10, c + 3));
    expectStarts(line, {0, 2, 3, 4, 5});
    constexpr double fadeMs = 8;
    // 64 ticks are two steps or 250 ms, of which the gate keeps 64 / 127, or 126 ms. The 320 ticks
    // of step 3 are cut to one step first, which leaves 63 ms.
    EXPECT_NEAR(line[0].end - line[0].start, 126 + fadeMs, 4);
    EXPECT_NEAR(line[2].end - line[2].start, 63 + fadeMs, 4);
    EXPECT_NEAR(line[1].level / line[0].level, 0.5, 0.03);
    // 740 ms are 5.92 steps, less one pass of the two-step loop.
    EXPECT_NEAR(sound.getLayerArpPlayPosition(0), 3.92, 0.02);
}

TEST_F(Arpeggio, FollowsTempoSwingAndSpeedModulation) {
    const auto phrase = [&](double steps) {
        sound.update();
        press(c);
        const auto line = hear(steps);
        release(c);
        play(0.3);
        return line;
    };

    layer.arp.gate = 100;
    layer.arp.shuffle = 64;
    // A shuffle of 64 delays every second step by 64 / 127 of half a step, about 0.25.
    expectStarts(phrase(4), {0, 1.25, 2, 3.25});
    layer.arp.speed = 1; // thirty-seconds swing in fours: the third of each is late
    expectStarts(phrase(4), {0, 0.5, 1.25, 1.5, 2, 2.5, 3.25, 3.5});
    layer.arp.speed = 2;

    layer.arp.shuffle = 0;
    setTempo(160);
    instance.sound.tempoMode = TempoMode::half;
    // Half of 160 beats is 80, where a sixteenth lasts 187.5 ms, or 1.5 steps of 125.
    expectStarts(phrase(4), {0, 1.5, 3});

    preset.macros[0].value = 0.5f; // 1 + 8 * 0.5^2 times as fast
    route(0, GlobalSource::macro1, destIndex(ArpGateDest::arpSpeed), 127);
    layer.arp.gate = 64;
    expectStarts(phrase(2), {0, 0.5, 1, 1.5});
}

TEST_F(Arpeggio, SoftSyncKeepsTheBeatThroughAShortGapAndHardSyncRestarts) {
    for (const auto sync : {ArpSync::soft, ArpSync::hard}) {
        instance.sound.arpSync = sync;
        sound.update();
        press({c, e, g});
        play(0.1);
        release({c, e, g});
        EXPECT_LT(peak(play(0.1)), 0.02);

        press({c, e, g});
        const auto line = hear(1);
        ASSERT_EQ(line.size(), 1u);
        // The keys return 200 ms after the first press. Soft sync waits for the beat at 250, while
        // hard sync starts a phrase at once.
        EXPECT_NEAR(line[0].start, sync == ArpSync::soft ? 51 : 1, slackMs);
        release({c, e, g});
        play(0.3);
        EXPECT_EQ(sound.getArpPlayPosition(), -1.0f);
    }
}

TEST_F(Arpeggio, TiedStepsGlideInOneVoiceWithinTheScaleAndResumeAfterAGap) {
    layer.arp.gate = 127;
    layer.portamento = {.mode = PortamentoMode::legato, .speed = 0, .enabled = 1};
    instance.scale.mode = ScaleMode::arpeggiated;
    sound.update();

    press({c + 1, e + 2});
    const auto tied = play(0.24);
    EXPECT_NEAR(midiPitch(slice(tied, 0.02, 0.12)), c, 0.02);
    EXPECT_NEAR(midiPitch(slice(tied, 0.14, 0.24)), e + 1, 0.02);
    EXPECT_EQ(countVoices(), 1);

    release({c + 1, e + 2});
    play(0.05);
    press(g);
    play(0.1);
    EXPECT_NEAR(listenToPitch(), g, 0.02);
}

TEST_F(Arpeggio, ThePresetsOwnTakesOverUnderHeldKeysAndLetsGoWhenSwitchedOff) {
    layer.arp.enabled = 0;
    // Without sustain the plain notes die away before the arpeggiator is switched on, so what is
    // heard next is its own. The silence at the end shows that the held keys are not struck again.
    layer.amp = {.velocityTracking = 127, .decay = 20, .sustain = 0, .release = 0};
    press({c, e});
    play(0.2);

    switchOn(preset.arp, ArpMode::down);
    sound.update();
    EXPECT_THAT(notesOf(hear(3.5)), ElementsAre(e, c, e));

    preset.arp.enabled = 0;
    sound.update();
    play(0.05);
    EXPECT_LT(peak(play(0.3)), 0.01);
}

TEST_F(Arpeggio, NeverPilesUpHeldNotes) {
    layer.arp.mode = ArpMode::upAndDown;
    layer.arp.gate = 127;
    layer.arp.speed = 0;
    for (auto& step : layer.arpPattern.steps)
        step.length = 96; // each runs into the next
    sound.update();

    controller(123, 0);
    for (int key = 0; key < 128; ++key)
        press(key);
    std::vector<int> played;
    for (int step = 0; step < 130; ++step) {
        play(0.015);
        ASSERT_EQ(heldNotes().size(), 1u);
        played.push_back(heldNotes().front());
        play(0.01625);
    }
    // The way up from 0 takes 128 steps; the last two turn back without repeating 127.
    EXPECT_THAT(std::span(played).last(4), ElementsAre(126, 127, 126, 125));
}

TEST_F(Sequence, PlaysFromTheKeyAndLoops) {
    layer.amp.velocityTracking = 127;
    sound.update();
    press(c);
    // 802 ms end just before the third note comes round again, at 6.5 steps or 812 ms.
    const auto line = hear(6.5);
    ASSERT_THAT(notesOf(line), ElementsAre(c, g, c - 5, c, g));
    expectStarts(line, {0, 1, 2.5, 4, 5});
    EXPECT_NEAR((line[1].end - line[1].start) - (line[0].end - line[0].start), stepMs / 2, 3);
    EXPECT_NEAR(line[2].level / line[0].level, 0.5, 0.03);

    press(e); // the last key leads
    // The phrase is not restarted: its third note is next, now 5 below the new key, then the
    // first.
    EXPECT_THAT(notesOf(hear(2)), ElementsAre(e - 5, e));
    release({c, e});
    play(0.05);
    EXPECT_EQ(countVoices(), 0);
}

TEST_F(Sequence, TheLowestKeyLeadsLikeAnyOther) {
    sound.update();
    press(0);
    std::vector<int> held;
    // The waits add up to 0.25, 1.25 and 2.75 steps, each of them inside a note.
    for (const double steps : {0.25, 1.0, 1.5}) { // into the first, second and third note
        play(steps * stepMs / 1000);
        held.push_back(heldNotes().empty() ? -1 : heldNotes().front());
    }
    EXPECT_THAT(held, ElementsAre(0, 7, 0)); // the step below the key stays at 0
}

TEST_F(Sequence, ACommitLeavesItAloneAndAnEditGoesOnFromTheSamePlace) {
    sound.update();
    press(c);
    play(0.15);
    sound.update();
    play(0.01);
    EXPECT_THAT(heldNotes(), ElementsAre(g));

    layer.sequence.notes[2].pitch = 12;
    sound.update();
    play(0.04);
    const auto line = hear(2);
    ASSERT_THAT(notesOf(line), ElementsAre(c + 12));
    // 200 ms have passed since the key was pressed, and the edited note keeps its place at 312.5.
    EXPECT_NEAR(line[0].start, 2.5 * stepMs - 200, 3);
}

TEST_F(Sequence, ShuffleDelaysEverySecondStepHoweverLongItIs) {
    layer.arp.speed = 5; // 1 s
    layer.arp.shuffle = 127;
    sound.update();
    press(c);
    const auto line = transcribe(play(1.7));
    ASSERT_EQ(line.size(), 2u);
    // Due at 1000 ms, the second step is moved by half its length at full shuffle.
    EXPECT_NEAR(line[1].start, 1500, 4);
}

TEST_F(Sequence, ABrokenLoopPlaysOnceOrNotAtAll) {
    struct Case {
        int16_t count, wrap, firstLooped, last;
        size_t notesHeard;
    };
    // Some loops have no length: a wrap of -80 takes back the 32 + 48 ticks between the first and
    // last note, and a wrap of 0 on a single note adds none. A last of -1 or a negative count
    // leaves nothing to play. If count or last is too large, the smaller of the two sets the end.
    for (const auto& [count, wrap, firstLooped, last, notesHeard] : {Case{3, 48, -1, 2, 3},
                                                                     {3, 48, 3, 2, 3},
                                                                     {3, -80, 0, 2, 3},
                                                                     {3, 0, 2, 2, 3},
                                                                     {3, 48, -1, -1, 0},
                                                                     {-5, 48, 0, 2, 0},
                                                                     {2, 48, 2, 9999, 2},
                                                                     {9999, 0, 1, 1, 2}}) {
        auto& stored = layer.sequence;
        std::tie(stored.count, stored.wrap, stored.firstLooped, stored.last) =
            std::tie(count, wrap, firstLooped, last);
        sound.update();
        press(c);
        // A loop that works would give six notes here, at 0, 1, 2.5, 4, 5 and 6.5 steps.
        EXPECT_EQ(hear(7).size(), notesHeard) << count << " " << wrap << " " << firstLooped;
        release(c);
        play(0.3);
    }
}

} // namespace Kivo::test
