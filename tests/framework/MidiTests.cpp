/*
 * Sends raw MIDI messages through an engine and compares what comes out with a diary of notes and
 * pedals, with parameter values or with the voices. The fixture prepares the engine at 44100 Hz,
 * and its messages take effect while a block of 128 frames runs. The tests at the end use a
 * channel, a voice pool and a tuning table directly, without an engine.
 */
#include "framework/TestEngine.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::ElementsAre;

struct Midi : testing::Test {
    Midi() {
        engine.keepsDiary = true;
        engine.prepare(44100, 128);
    }

    void play(std::initializer_list<HostMidiEvent> messages) {
        engine.send(messages);
        engine.run(128, 128);
    }

    TestEngine engine;
};

TEST_F(Midi, AKeyEndsTheNoteItStartedWhateverTheTranspositionIsNow) {
    // Note 60 sounds as 72, and 120 + 12 = 132 is held at 127. The releases must name the same
    // notes although the shift is now -12, or the old ones would hang. A note-on of velocity 0
    // counts as a release.
    engine.events().setTranspose(0, 12);
    play({{0, 0x93, 60, 1}, {0, 0x90, 120, 127}});
    engine.events().setTranspose(0, -12);
    play({{0, 0x93, 60, 0}, {0, 0x80, 120, 64}});
    EXPECT_THAT(engine.midiDiary, ElementsAre("on 72 1", "on 127 127", "off 72", "off 127"));
}

TEST_F(Midi, TheVelocityCurveBendsTheMiddleAndKeepsTheEnds) {
    // With curve 0.5, velocity 64 becomes about 0.745 * 127, so 95. A curve of -30 would go far
    // below zero, but the result stops at 1, because 0 would turn the note-on into a release.
    for (const float curve : {0.0f, 0.5f, -0.5f, -30.0f}) {
        engine.events().setVelocityCurve(0, curve);
        play({{0, 0x90, 60, 64}, {0, 0x90, 61, 127}});
    }
    // Half velocity comes out as 0.5 + 0.49 times the curve.
    EXPECT_THAT(engine.midiDiary, ElementsAre("on 60 64", "on 61 127", "on 60 95", "on 61 127",
                                              "on 60 33", "on 61 127", "on 60 1", "on 61 127"));
}

TEST_F(Midi, WheelsPressureAndControllersDriveTheirParameters) {
    const struct {
        HostMidiEvent message;
        int parameter;
        float value;
    } cases[] = {
        {{0, 0xe0, 0x00, 0x40}, HostParam::pitchWheel, 0.5f},
        {{0, 0xe0, 0x7f, 0x7f}, HostParam::pitchWheel, 1.0f},
        {{0, 0xe5, 0x00, 0x00}, HostParam::pitchWheel, 0.0f},
        {{0, 0xd0, 127, 0}, HostParam::aftertouch, 1.0f},
        {{0, 0xb0, 74, 127}, HostParam::mainCutoff, 1.0f},
        {{0, 0xb0, 128 + 12, 255}, HostParam::macro1, 1.0f}, // stray high bits
    };
    // The wheel joins two 7-bit halves: 0x00, 0x40 is 8192 of 16383 and must still give exactly
    // 0.5. In the last case 128 + 12 loses its high bit and is controller 12.
    for (const auto& [message, parameter, value] : cases) {
        play({message});
        EXPECT_EQ(engine.getParameter(parameter), value);
    }

    // Without mapping, controller 74 leaves the cutoff at the 1.0 of the loop above, while the mod
    // wheel still works.
    engine.mapsControllers = false;
    play({{0, 0xb0, 74, 0}, {0, 0xb0, 1, 127}, {0, 0xb0, 132, 100}, {0, 0xf8, 0, 0}});
    EXPECT_EQ(engine.getParameter(HostParam::mainCutoff), 1.0f);
    EXPECT_EQ(engine.getParameter(HostParam::modWheel), 1.0f);
    EXPECT_TRUE(engine.midiDiary.empty());
}

TEST_F(Midi, AllNotesOffFadesEveryVoiceAndLiftsEveryPedal) {
    play({{0, 0xb0, 64, 63}, {0, 0xb0, 64, 64}, {0, 0xb0, 7, 0}, {0, 0x90, 60, 127}});
    EXPECT_THAT(engine.midiDiary, ElementsAre("pedal 0 false", "pedal 0 true", "on 60 127"));
    // The note is put straight into channel 3, so that a message sent on channel 0 has to reach
    // the other channels too.
    engine.channel(3).addHeldNote(60, 0, 100);
    engine.midiDiary.clear();

    play({{0, 0xb0, 123, 0}});
    EXPECT_EQ(engine.midiDiary.size(), 16u);
    EXPECT_TRUE(engine.voices().active()[0]->fading);
    EXPECT_FALSE(engine.voices().active()[0]->gate);
    EXPECT_EQ(engine.channel(3).heldCount(), 0);
    EXPECT_EQ(engine.channel(0).controllers[Controller::volume], 1.0f);
}

TEST_F(Midi, AFullQueueDropsTheNewestEvents) {
    // The queue takes 1024 events, so the last one kept is i = 1023, which is note 23. The notes
    // still sounding are limited to 128 voices.
    for (int i = 0; i < 1030; ++i)
        engine.playNote(i % 100, 100, 0);
    engine.run(128, 128);
    ASSERT_EQ(engine.midiDiary.size(), 1024u);
    EXPECT_EQ(engine.midiDiary.back(), "on 23 100");
    EXPECT_EQ(engine.voices().active().size(), 128u);
}

TEST_F(Midi, ActivityDiesAwayInHalfASecond) {
    play({{0, 0xc0, 5, 0}});
    EXPECT_FLOAT_EQ(engine.activity, 1.0f);
    // 11025 frames are a quarter of a second, which takes half of the activity away in a straight
    // line.
    engine.run(11025, 128);
    EXPECT_NEAR(engine.activity, 0.5f, 0.001f);
    engine.run(11025, 128);
    EXPECT_EQ(engine.activity, 0.0f);
}

TEST(MidiChannel, KeepsNotesInTheOrderOfPressingWithinItsRanges) {
    MidiChannel channel;
    channel.keyRange = {40, 80};
    channel.velocityRange = {10, 127};
    // 39 is below the key range, and the second 64 moves that note to the end, leaving 60, 67, 64.
    // The 70 below fails on its velocity of 9.
    for (const int note : {64, 60, 39, 67, 64})
        channel.addHeldNote(note, 0, note);
    channel.addHeldNote(70, 0, 9);
    EXPECT_EQ(channel.addHeldNote(60, -20, 99), 3);

    EXPECT_EQ(channel.firstHeld(), (HeldNote{60, 0}));
    EXPECT_EQ(channel.lowestHeld(), (HeldNote{60, -20}));
    EXPECT_EQ(channel.highestHeld().note, 67);
    EXPECT_EQ(channel.heldVelocity(60, -20), 99);
    EXPECT_EQ(channel.releaseHeldNote(61, 0), 4);
    EXPECT_EQ(channel.releaseHeldNote(60, -20), 3);
    EXPECT_EQ(channel.lastHeld().note, 64);

    // Two hundred different sub keys of one note meet a limit of 128 held notes.
    for (int subKey = -100; subKey < 100; ++subKey)
        channel.addHeldNote(50, subKey, 100);
    EXPECT_EQ(channel.heldCount(), 128);
}

TEST(VoicePool, FillsTheGapWithTheLastVoiceAndReusesTheLastFreed) {
    VoicePool pool;
    MoraVoice *a = pool.allocateVoice(), *b = pool.allocateVoice(), *c = pool.allocateVoice();
    a->age = 50;
    a->fadeOut();
    pool.freeVoice(*a);
    // Freeing the same voice twice must not disturb the pool: c has already moved into the gap
    // that a left.
    pool.freeVoice(*a);
    EXPECT_THAT(pool.active(), ElementsAre(c, b));
    EXPECT_EQ(pool.allocateVoice(), a);
    EXPECT_TRUE(a->gate && !a->fading && a->age == 0);
}

TEST(TuningTable, SplitsAPitchIntoTheNearestNoteAndCents) {
    std::array<float, 64> pitches{};
    pitches[60] = 60.5f;
    pitches[1] = -40.0f;
    pitches[2] = 1e30f;
    pitches[3] = NAN;
    TuningTable tuning;
    tuning.set(pitches);

    // 60.5 less 75 cents is 59.75, so note 60 at -25. Note 100 lies beyond the 64 entries and
    // keeps its own pitch, as does the NAN entry, while pitches out of range end at note 0 or 127.
    const struct {
        int note, cents;
        TunedPitch tuned;
    } cases[] = {{60, 0, {60, 50}}, {60, 25, {61, -25}}, {60, -75, {60, -25}}, {100, -60, {99, 40}},
                 {1, 0, {0, 0}},    {2, 0, {127, 0}},    {3, 0, {3, 0}}};
    for (const auto& [note, cents, tuned] : cases)
        EXPECT_EQ(tuning.getTunedPitch(note, cents), tuned) << note << " " << cents;
}

} // namespace
} // namespace Kivo::test
