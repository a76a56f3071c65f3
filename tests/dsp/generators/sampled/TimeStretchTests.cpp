/*
 * Checks that pitch, duration and formants can be changed separately while a sample plays through
 * a time stretcher. The parameterised tests run once for each of three modes and measure the
 * output: its pitch, its level and the times at which it starts and stops. The later tests each
 * pick their mode, and one drives a stretcher directly, feeding it input until it has enough and
 * then reading one block. The last one covers the limited number of stretchers that the voices of
 * a generator share.
 */
#include "dsp/generators/GeneratorRig.h"

namespace Kivo::test {
namespace {

// The fixture is itself the rig, so test bodies use controls, play and generator directly.
// GoogleTest sets the parameter before it constructs the fixture, which is why the constructor can
// already call GetParam.
struct TimeStretch : testing::TestWithParam<TimeStretchMode>,
                     GeneratorRig<TimestretchingGenerator> {
    TimeStretch() {
        generator.setMode(GetParam());
        controls.pitch = 60.0f;
    }
};

// Reversing the signal turns its last loud sample into an onset. The distance from there to the
// end, taken off the length, is the time at which the sound stops. The size is cast first so that
// the subtraction is done in signed numbers.
double secondsUntilQuiet(Signal out) {
    std::ranges::reverse(out);
    return double(int(out.size()) - onsetIndex(out, 0.15)) / defaultRate;
}

// The stretch multiplies the duration and leaves the pitch alone: 0.5 s at 1.2 lasts 0.6 s, while
// note 48 lowers 440 Hz to 220 Hz. A stretch of NaN counts as 1.
TEST_P(TimeStretch, PitchAndDurationAreIndependentAndTheAttackIsOnTime) {
    const struct {
        int sampleRate;
        float note;
        double stretch, hertz, seconds;
    } cases[] = {{44100, 60, 1.0, 440, 0.5},
                 {44100, 72, 1.0, 880, 0.5},
                 {44100, 60, 0.5, 440, 0.25},
                 {96000, 48, 1.2, 220, 0.6},
                 {44100, 60, NAN, 440, 0.5}};
    for (const auto& [sampleRate, note, stretch, hertz, seconds] : cases) {
        SCOPED_TRACE(std::to_string(hertz) + " Hz for " + std::to_string(seconds));
        const OneSample sample({.sampleRate = sampleRate}, sine(440, 0.5, 0.5, sampleRate));
        controls.pitch = note;
        controls.formant = note - 60; // a lone partial is its own formant
        controls.stretch = stretch;
        const Signal out = play(0.8, sample.from()).left;
        EXPECT_NEAR(centsBetween(pitch(slice(out, 0.05, 0.2)), hertz), 0, 10);
        // A sine of amplitude 0.5 has an RMS of 0.354. The slice ends at 0.2 s to stay inside the
        // shortest case, which lasts 0.25 s.
        EXPECT_NEAR(rms(slice(out, 0.05, 0.2)), 0.35, 0.05);
        EXPECT_NEAR(secondsUntilQuiet(out), seconds, 0.05);
        // The sound must be there within 5 ms, so a delay inside the stretcher may not reach the
        // output.
        EXPECT_GT(peak(slice(out, 0.0, 0.005)), 0.15);
        EXPECT_FALSE(generator.isVoiceActive(testVoice));
    }
}

TEST_P(TimeStretch, LoopKeepsTheTempoAndFoldsItsPitch) {
    Signal beat = sine(440, 0.1, 0.5);
    // The loop is 0.1 s of tone and then silence, 0.25 s in all, so each round has one clear
    // onset.
    beat.resize(11025);
    const OneSample sample({.looped = true}, beat);
    controls.pitch = 67.0f; // folds to five below the root
    controls.formant = -5.0f;
    controls.wrapPitch = true;
    controls.stretch = 0.8;
    const Signal out = play(1.3, sample.from()).left;
    // At a stretch of 0.8 a round takes 0.2 s, so the seventh begins at 1.2 s, 0.05 s into this
    // slice.
    EXPECT_NEAR(onsetIndex(slice(out, 1.15, 1.3), 0.2) / defaultRate, 0.05, 0.03);
    // Seven semitones up, folded by an octave, are five down: note 69 becomes 64. The slice lies
    // within the stretched tone, which sounds from 1.2 to 1.28 s.
    EXPECT_NEAR(centsBetween(pitch(slice(out, 1.22, 1.26)), noteHertz(64)), 0, 30);
    // 1.3 s are six and a half rounds, so the position is half the loop's length.
    EXPECT_NEAR(generator.getPlayPositions(testVoice).at(0), 11025 / 2, 2);
}

TEST_P(TimeStretch, WildRatiosNeitherAllocateNorStall) {
    const OneSample sample({.looped = true}, noise(0.1, 0.3), noise(0.1, 0.3, 2));
    // One note lives through all the combinations, so each starts from whatever the one before
    // left in the stretcher.
    start(sample.from());
    for (const float note : {0.0f, 127.0f, 0.0f, 60.0f}) {
        for (const double stretch : {1e-9, 1e9, 1.0}) {
            controls.pitch = note;
            controls.stretch = stretch;
            EXPECT_TRUE(allFinite(playOn(0.02).left));
        }
    }
    // The last combination was the root key at normal speed, and the voice must have come back to
    // an audible level there.
    EXPECT_GT(rms(playOn(0.5).left), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeStretch,
                         testing::Values(TimeStretchMode::solo, TimeStretchMode::efficient,
                                         TimeStretchMode::pro));

TEST(TimeStretchPro, FormantsStayPutOrFollowTheirControl) {
    Signal vowel = silence(0.4);
    // Partials of 110 Hz under a hump centred on 1500 Hz. If the formants moved with the note,
    // seven semitones up would put the peak near 2250 Hz. The tolerance is wide because the
    // transposed partials are about 165 Hz apart and the strongest need not sit on the centre.
    for (double hertz = 110; hertz < 6000; hertz += 110) {
        const double level = 0.002 + 0.1 * std::exp(-std::pow((hertz - 1500) / 300, 2));
        std::ranges::transform(vowel, sine(hertz, 0.4, level), vowel.begin(), std::plus{});
    }
    const OneSample sample({}, vowel);
    GeneratorRig<TimestretchingGenerator> rig;
    rig.generator.setMode(TimeStretchMode::pro);
    rig.controls.pitch = 67.0f;
    EXPECT_NEAR(Spectrum(rig.play(0.3, sample.from()).left).strongest().hertz, 1500, 200);
    rig.controls.formant = 12.0f;
    EXPECT_NEAR(Spectrum(rig.play(0.3, sample.from()).left).strongest().hertz, 3000, 400);
}

TEST(TimeStretchPro, TheBlockValueChangesHowAStretchedHitIsHeard) {
    // A hit of noise that dies in 10 ms, after silence, played at half speed: the stretcher's
    // window decides how much of it is smeared into the silence before it and how much of its
    // peak is left.
    constexpr double hitAt = 0.3, heardAt = 2 * hitAt;
    Signal hit = silence(0.6);
    const Signal burst = noise(0.05, 0.8);
    for (size_t i = 0; i < burst.size(); ++i)
        hit[size_t(hitAt * defaultRate) + i] = burst[i] * float(std::exp(-double(i) / 441.0));
    const OneSample sample({}, hit);

    // The pre-echo is the level from 30 to 2 ms before the hit, relative to the peak, so a change
    // in overall loudness does not count as smearing.
    struct Hit {
        double peakDb, preEchoDb;
    };
    const auto play = [&](int blockValue) {
        GeneratorRig<TimestretchingGenerator> rig;
        rig.generator.setMode(TimeStretchMode::pro, blockValue);
        rig.controls.pitch = 60.0f;
        rig.controls.stretch = 2.0;
        const Signal out = rig.play(1.0, sample.from()).left;
        return Hit{toDecibels(peak(out)),
                   toDecibels(rms(slice(out, heardAt - 0.03, heardAt - 0.002)) / peak(out))};
    };

    // The default's figures as they were before the block value was heard.
    const Hit byDefault = play(TimeStretcher::defaultBlockValue);
    EXPECT_NEAR(byDefault.peakDb, -4.2, 0.5);
    EXPECT_NEAR(byDefault.preEchoDb, -14.2, 1.0);

    const Hit smallest = play(8), largest = play(512);
    // Only the size of the difference is tested, not which block value gives the louder peak or
    // the longer smear.
    EXPECT_GT(std::abs(largest.peakDb - smallest.peakDb), 1.5);
    EXPECT_GT(std::abs(largest.preEchoDb - smallest.preEchoDb), 2.0);
}

TEST(TimeStretchSplicers, AFallFromTheHighestTempoNeitherAllocatesNorStalls) {
    // At the highest tempo a splicer gathers long input for each window; at a low one, each window
    // of it would become seconds of output at once.
    using Ratios = TimeStretcher::Ratios;
    constexpr Ratios fastest{.time = 0.0625, .pitch = 0.1};
    constexpr Ratios slower[] = {{.time = 0.25, .pitch = 32},
                                 {.time = 1, .pitch = 8},
                                 {.time = 16, .pitch = 32},
                                 {.time = 0.5, .pitch = 4}};
    Signal left = noise(0.01, 0.3), right = noise(0.01, 0.3, 2);
    Signal outLeft(controlBlock), outRight(controlBlock);

    for (const auto mode : {TimeStretchMode::solo, TimeStretchMode::efficient}) {
        const auto stretcher = TimeStretcher::create(mode, float(defaultRate));
        // How much input is waiting when the tempo falls depends on how many fast blocks came
        // before, so the fall is tried after 1 to 11 of them.
        for (int gathering = 1; gathering < 12; ++gathering) {
            for (const Ratios& slow : slower) {
                stretcher->restart();
                // Counting begins after the restart, so only setRatios, feed and read have to do
                // without allocations.
                const AllocationGuard allocations;
                for (int block = 0; block < gathering + 4; ++block) {
                    stretcher->setRatios((block < gathering ? fastest : slow).limited());
                    // A read needs a full block, so input is fed until the stretcher has enough.
                    // The limit turns a stretcher that is never satisfied into a failed test
                    // instead of an endless loop.
                    for (int fed = 0; stretcher->needsInput(controlBlock); fed += maxSubBlock) {
                        ASSERT_LT(fed, int(defaultRate)) << "a block needs more than a second";
                        stretcher->feed(StereoBlock(left, right).slice(0, maxSubBlock));
                    }
                    stretcher->read(StereoBlock(outLeft, outRight));
                }
                EXPECT_EQ(allocations.count(), 0) << int(mode) << " " << gathering;
            }
        }
    }
}

TEST(TimeStretchPool, EightVoicesSoundAndStretchersComeBack) {
    const OneSample sample({.looped = true}, sine(440, 0.1, 0.5));
    GeneratorRig<TimestretchingGenerator> rig;
    rig.generator.setMode(TimeStretchMode::unset);
    // The sample loops, so a voice does not end with its 0.01 s of playing and keeps its stretcher
    // when the next voice asks for one.
    const auto sounds = [&](int voice) {
        rig.voice = voice;
        return peak(rig.play(0.01, sample.from()).left) > 0.1;
    };

    for (int voice = 0; voice < 8; ++voice)
        EXPECT_TRUE(sounds(voice));
    EXPECT_FALSE(sounds(8));
    EXPECT_TRUE(sounds(3)); // a restart keeps its place
    rig.generator.stopVoice(0);
    // Voice 8 was refused before, but it gets the place that voice 0 gave up.
    EXPECT_TRUE(sounds(8));
    rig.generator.reset();
    EXPECT_TRUE(sounds(9));
}

} // namespace
} // namespace Kivo::test
