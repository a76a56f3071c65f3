/*
 * Checks what is heard when a voice plays stored 16-bit frames, using a rig that starts a note on
 * a sample and collects the stereo output. Sources are mostly counting ramps, whose output tells
 * which frame was read, or sines that fill their loop with whole cycles, so that the seam adds
 * nothing of its own. The first tests look at the zone data directly: the frames kept around the
 * audio and the choice of a zone for a key. The later ones run a voice: play begins a new note,
 * while start followed by playOn carries one note on through changed controls.
 */
#include "dsp/generators/GeneratorRig.h"

#include <atomic>
#include <thread>

namespace Kivo::test {
namespace {

struct Player : GeneratorRig<CGenerator_SamplePlayer> {
    Player() { controls.pitch = 60.0f; }
};

// Two frames are readable before the audio and two after it. With ten frames and a loop from 4,
// the frames after the end are 4 and 5, and those before the start are the loop's last, 8 and 9. A
// loop that starts at or past the end, or ends before it starts, counts as no loop, and the first
// and last frames are repeated instead.
TEST(Multisample, GuardsContinueTheLoopOrRepeatTheEnds) {
    const struct {
        ZoneInfo info;
        std::array<int, 4> guards;
    } cases[] = {
        {{.looped = true, .loopStart = 4}, {8, 9, 4, 5}},
        {{.looped = true, .loopStart = 9}, {9, 9, 9, 9}},
        {{}, {0, 0, 9, 9}},
        {{.looped = true, .loopStart = 10}, {0, 0, 9, 9}},
        {{.looped = true, .loopStart = 6, .loopEnd = 3}, {0, 0, 9, 9}},
    };
    for (const auto& [info, guards] : cases) {
        const OneSample sample(info, Signal(10), countingRamp(10));
        const int16_t* frames = sample.from().zone->channel(1).data();
        EXPECT_EQ((std::array<int, 4>{frames[-2], frames[-1], frames[10], frames[11]}), guards);
    }
}

TEST(Multisample, FindsZonesByKeyShiftAndLikeness) {
    // Variation 0 stays empty, so that a lookup in it has to cope with a list without zones.
    std::vector<Multisample::Variation> variations(2);
    for (const int root : {40, 60, 80})
        variations[1].push_back(
            makeZone({.rootKey = root, .keyLow = root - 50, .keyHigh = root + 9}, Signal(4)));
    const Multisample set(std::move(variations));

    EXPECT_EQ(set.zoneForKey(1, 0)->rootKey, 40);
    // The zones cover keys -10 to 49, 10 to 69 and 30 to 89, so key 30 lies in all three and the
    // last one is expected.
    EXPECT_EQ(set.zoneForKey(1, 30)->rootKey, 80);
    // Key -1 is inside the first zone's range and must still be refused, because it is no valid
    // key.
    for (const auto& [variation, key] : {std::pair{1, 90}, {0, 60}, {2, 60}, {1, -1}, {1, 128}})
        EXPECT_EQ(set.zoneForKey(variation, key), nullptr);
    // Seven zones up from the first of three stops at the last; wrapping round would give root 60.
    EXPECT_EQ(set.shifted(*set.zoneForKey(1, 0), 7).rootKey, 80);
    // Root 70 is ten keys from both 60 and 80, and the tie goes to the zone that comes first.
    EXPECT_EQ(set.nearestZone(makeZone({.rootKey = 70}, Signal(4)))->rootKey, 60);
}

TEST(SamplePlayer, RootKeyPlaysTheDataItselfAndEnds) {
    const Signal left = noise(0.05, 0.9, 1), right = noise(0.05, 0.9, 2);
    const OneSample sample({}, left, right);
    Player rig;
    // Half a 16-bit step is the rounding error of the stored data; the extra hundredth leaves room
    // for float arithmetic. Playing 0.06 s of a 0.05 s sample also runs the voice past its end.
    EXPECT_LT(largestDifference(rig.play(0.06, sample.from()).left, left), 0.51 / 32768);
    EXPECT_FALSE(rig.generator.isVoiceActive(testVoice));
    rig.controls.pan = 1.0f;
    EXPECT_LT(largestDifference(rig.play(0.06, sample.from()).right, right), 0.51 / 32768);
}

// The start is a fraction of the sample and its sign is dropped: -0.25 of eight frames is frame 2.
// Backwards it counts down from the last frame, over the loop for reverseLoop (7 - 0.5 * 4 = 5)
// but over the whole sample for reverseOnce (7 - 0.25 * 8 = 5). A start of 1 wraps to the loop's
// first frame, and an unknown direction plays forward. On its way down, pingPong turns on frame 3,
// one before the loop.
TEST(SamplePlayer, DirectionsVisitTheRightFrames) {
    using enum SampleDirection;
    const OneSample sample({.looped = true, .loopStart = 4}, countingRamp(8));
    const struct {
        SampleDirection direction;
        float start;
        std::vector<int> frames;
    } cases[] = {
        {forward, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4}},
        {forward, 1.0f, {4, 5, 6, 7, 4}},
        {forward, -0.25f, {2, 3, 4}},
        {SampleDirection{77}, 0.75f, {6, 7, 4}},
        {reverseLoop, 0.0f, {7, 6, 5, 4, 7, 6, 5, 4, 7}},
        {reverseLoop, 0.5f, {5, 4, 7}},
        {reverseOnce, 0.25f, {5, 4, 3, 2, 1, 0, 0, 0}},
        // It turns on the frame after the loop, which is the loop's first again.
        {pingPong, 0.5f, {4, 5, 6, 7, 4, 7, 6, 5, 4, 3, 4, 5}},
    };
    for (const auto& [direction, start, frames] : cases) {
        Player rig;
        rig.settings.direction = direction;
        auto heard = framesHeard(rig.play(0.001, sample.from(start)).left);
        heard.resize(frames.size());
        EXPECT_EQ(heard, frames);
    }
}

TEST(SamplePlayer, TransposesCleanlyAcrossTheLoopSeam) {
    // At 48 kHz a cycle of 480 Hz is 100 frames, so the loop from 100 to 600 holds five whole
    // cycles. Other partials in the output therefore come from the transposition or the seam.
    const OneSample sample({.sampleRate = 48000, .looped = true, .loopStart = 100},
                           sine(480, 0.0125, 0.9, 48000));
    for (const auto direction : {SampleDirection::forward, SampleDirection::reverseLoop}) {
        Player rig;
        rig.settings.direction = direction;
        rig.generator.setFrequency(445.0);
        rig.controls.pitch = 67.3f;
        const Spectrum spectrum(rig.play(0.3, sample.from()).left);
        // 7.3 semitones above the root and a reference of 445 Hz instead of 440 give about 740 Hz.
        const double expected = 480 * std::exp2(7.3 / 12) * 445 / 440;
        EXPECT_NEAR(spectrum.strongest().hertz, expected, 0.5);
        EXPECT_LT(spectrum.strongestInharmonic(expected, 22000).amplitude, 1e-4);
    }
}

// A usable ratio sets the speed alone: 1.5 turns 440 Hz into 660 Hz although the pitch asks for 30
// semitones up. A ratio that is zero, negative, infinite or NaN must give silence, not a voice
// stuck on one frame.
TEST(SamplePlayer, TempoRatioReplacesThePitch) {
    const OneSample sample({.looped = true}, sine(440, 0.1, 0.5));
    Player rig;
    rig.controls.pitch = 90.0f;
    rig.controls.ratio = 1.5;
    EXPECT_NEAR(pitch(rig.play(0.2, sample.from()).left), 660, 0.5);
    for (const double useless : {0.0, -1.0, double(INFINITY), double(NAN)}) {
        rig.controls.ratio = useless;
        EXPECT_EQ(peak(rig.play(0.01, sample.from()).left), 0.0);
    }
}

TEST(SamplePlayer, UnisonCopiesAreStaggeredAndDetuned) {
    const OneSample sample({.looped = true}, sine(440, 0.1, 0.5));
    Player rig;
    rig.settings.unisonEnabled = 1;
    rig.settings.unisonVoices = 1;
    rig.controls.unisonDetune = 1.0f;
    rig.start(sample.from());
    // The setting 1 means three copies, each starting 132 frames after the one before.
    EXPECT_EQ(rig.generator.getPlayPositions(testVoice), (std::vector{0, 132, 264}));
    const Signal out = rig.playOn(0.5).left;
    for (const double factor : {0.95, 1.0, 1.05})
        EXPECT_NEAR(amplitudeAt(out, 440 * factor), 0.5, 0.01);
}

TEST(SamplePlayer, APictureFollowsThePositionWhileTheVoicePlaysOnAnotherThread) {
    const OneSample sample({.looped = true, .loopStart = 1000}, sine(440, 0.2, 0.5));
    Player rig;
    rig.settings.unisonEnabled = 1;
    rig.start(sample.from());
    std::vector<int> seen;
    rig.playOnWhileLooking(1.0, [&] {
        for (const int frame : rig.generator.getPlayPositions(testVoice))
            seen.push_back(frame);
    });

    // Taking the minimum of an empty range is undefined, so the test has to stop here if nothing
    // was seen.
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(std::ranges::min(seen), 0);
    EXPECT_LT(std::ranges::max(seen), int(0.2 * defaultRate));
    EXPECT_GT(std::ranges::max(seen) - std::ranges::min(seen), 1000);
}

// From root key 20 up to key 127 the speed grows to 2^(107 / 12), about 483 times, so one step can
// cross a tiny loop many times over. Five copies of a constant 0.1 add up to 0.5 wherever inside
// the data they read.
TEST(SamplePlayer, StaysInsideTinySamplesInEveryDirection) {
    for (const int length : {1, 2, 5}) {
        for (const int loopEnd : {1, length}) {
            const OneSample sample({.looped = true, .loopEnd = loopEnd, .rootKey = 20},
                                   Signal(size_t(length), 0.1f));
            Player rig;
            rig.settings.unisonEnabled = 1;
            rig.settings.unisonVoices = 3;
            for (int8_t first = 0; first < 4; ++first) {
                rig.settings.direction = SampleDirection{first};
                rig.start(sample.from(0.9f));
                const auto out = rig.playOn(0.05, [&](double time) {
                    rig.controls.pitch = float(std::fmod(time * 9000, 127));
                    // Over 0.05 s the added number climbs from 0 to 4, so each run passes through
                    // the other directions in mid-note.
                    rig.settings.direction = SampleDirection((first + int(time * 90)) % 4);
                    rig.generator.applySettings(rig.settings);
                });
                EXPECT_NEAR(peak(out.left), 0.5, 0.001);
            }
        }
    }
}

struct Retro : GeneratorRig<RetroGenerator> {
    explicit Retro(RETRO_PRESET preset) {
        controls.pitch = 60.0f;
        controls.preset = preset;
    }
};

TEST(Retro, DropsBitsAndHoldsFrames) {
    const OneSample sample({}, countingRamp(20000));
    // The preset's first number is the bit depth and its second the rate step. Ten bits leave a
    // quantum of 2^(16 - 10) = 64. Values beyond the range, from the preset or from the offsets,
    // stop at the limits: {127, 127} plays like {16, 9}.
    const struct {
        RETRO_PRESET preset;
        float offset;
        int hold, quantum;
    } cases[] = {{{16, 9}, 0, 1, 1},    {{16, 6}, 0, 4, 1},         {{10, 9}, 0, 1, 64},
                 {{4, 0}, 0.5f, 5, 64}, {{12, 5}, -1.0f, 10, 4096}, {{127, 127}, 0, 1, 1}};
    for (const auto& [preset, offset, hold, quantum] : cases) {
        Retro rig(preset);
        rig.controls.bitsOffset = rig.controls.rateOffset = offset;
        const auto heard = framesHeard(rig.play(0.5, sample.from()).left);
        // The expression runs from left to right, first hold, then quantum: for 10 and 4096, frame
        // 8004 becomes 8000 and then 4096. A stride of 7 shares no factor with any hold, so every
        // place within a held group is visited.
        for (int frame = 4000; frame < 20000; frame += 7) // after the fade-in
            ASSERT_EQ(heard[size_t(frame)], frame / hold * hold / quantum * quantum) << hold;
        EXPECT_EQ(heard[20000], 0);
        EXPECT_FALSE(rig.generator.isVoiceActive(testVoice));
    }
}

TEST(Retro, LoopsTransposesAndCanIgnoreTheRightChannel) {
    const OneSample sample({.looped = true}, sine(440, 0.1, 0.5), sine(300, 0.1, 0.5));
    Retro rig({16, 9});
    rig.controls.pitch = 72.0f;
    rig.controls.pan = 1.0f;
    EXPECT_NEAR(pitch(rig.play(0.3, sample.from(-0.3f)).right), 600, 1);
    // The note goes on without a restart. Now the right output carries the left channel's 440 Hz
    // an octave up, where it had the right channel's 300 Hz before.
    rig.controls.preset.mono = 1;
    EXPECT_NEAR(pitch(rig.playOn(0.3).right), 880, 1);
}

} // namespace
} // namespace Kivo::test
