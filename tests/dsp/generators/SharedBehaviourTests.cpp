/*
 * Checks the stages that generators share on their own, then plays the oscillator types with the
 * same 440 Hz tone, so that one set of expectations holds across them. AnyOscillator builds the
 * generators through the factory; play() starts a voice, and playOn() carries on with the voice as
 * it stands, which lets a test change the sample set under a held note. The two fixtures derived
 * from it reuse this setup for fewer types: those that play sample sets, and those of them that
 * loop.
 */
#include "GeneratorRig.h"

namespace Kivo::test {
namespace {

TEST(DriveStage, StartsOnItsCurveThenGlidesAndSwitchesOff) {
    DriveStage stage;
    // Each call is the next block through the same stage, with a fresh input of 0.1, so the order
    // of the calls below matters.
    const auto through = [&](float drive) {
        Signal signal(maxSubBlock, 0.1f);
        stage.process({signal, {}}, drive);
        return signal;
    };
    // The first block has nothing to glide from and sits on the curve at once: 4.1 / 5 = 0.82.
    EXPECT_NEAR(through(1.0f).front(), 41 * 0.1 / (40 * 0.1 + 1), 1e-5);
    EXPECT_LT(largestStep(through(0.0f)), 0.02);
    EXPECT_GT(through(0.0f).back(), 0.15f);
    // After two blocks at zero the glide is still well above the input. These let it run out, and
    // then the input must come through exactly.
    for (int block = 0; block < 50; ++block)
        through(0.0f);
    EXPECT_EQ(through(0.0f).back(), 0.1f);
}

TEST(OscPost, ShapesAndFolds) {
    const struct {
        float asymmetry, fold, in, out;
    } cases[] = {{1, 0, 0.5f, 0.9375f}, {1, 0, 2, 0},           {5, 0, -1, -1.5f},
                 {0, 1, 0.3f, -0.3f},   {0, 0.5f, 1, -0.8125f}, {0, 0.01f, -1, -1}};
    // Copied row by row, because process() writes its result over the sample it is given.
    for (auto [asymmetry, fold, sample, expected] : cases) {
        CFilter_OscPost post;
        post.noteOn(44100.0f);
        post.process({{&sample, 1}, {}}, asymmetry, fold);
        EXPECT_NEAR(sample, expected, 0.003);
    }
}

TEST(Unison, StoredCountsOutsideTheirRangeMeanTwoToFiveCopies) {
    // The stored number is held to 0..3 and then raised by two, so 3 and 127 both give five. While
    // unison is switched off there is one copy, whatever is stored.
    const struct {
        int8_t stored;
        int copies;
    } cases[] = {{-128, 2}, {-1, 2}, {0, 2}, {1, 3}, {3, 5}, {4, 5}, {127, 5}};
    for (const auto [stored, copies] : cases) {
        OSC_PRESET preset;
        preset.unisonVoices = stored;
        EXPECT_EQ(Unison::from(preset).copies, 1) << int(stored);
        preset.unisonEnabled = 1;
        EXPECT_EQ(Unison::from(preset).copies, copies) << int(stored);
    }
}

TEST(PannedMix, JumpsAtFirstAndGlidesAfterwards) {
    PannedMix mix;
    Signal ones(maxSubBlock, 1.0f);
    const auto mixed = [&](float pan) {
        StereoSignal out{Signal(maxSubBlock), Signal(maxSubBlock)};
        mix.add({out.left, out.right}, {ones, {}}, 2.0f, pan, 1.0f);
        return out;
    };
    EXPECT_NEAR(mixed(0.5f).right[0], std::sqrt(2.0), 1e-5);
    // A pan of -3 counts as hard left, so the right side heads for zero from where the last block
    // left it, losing 0.75 % of its gain each frame: after 50 frames 1.414 * 0.686 = 0.971.
    EXPECT_NEAR(mixed(-3.0f).right[50], std::sqrt(2.0) * std::pow(0.9925, 50), 1e-4);
}

/// Every type, made by the factory and set to play a pure tone on both sides.
struct AnyOscillator : testing::TestWithParam<int> {
    AnyOscillator() {
        settings.type = OscillatorType(GetParam());
        settings.pulseWidth = 127;
        generators = OscillatorGenerators(settings, "POLYGONAL");
        generators.setWavetable(std::make_shared<WavetablePreset>(sine(1, 1, 0.5, 64), 64, 1));
        FMPreset fm;
        // Operator 2 modulates the default FM sound; without it the carrier is a plain sine.
        fm.operators[1].enabled = 0;
        generators.applySettings(settings, fm, 440.0);
    }

    StereoSignal playOn(const VoiceControls& common, double seconds = 0.4) {
        StereoSignal out{silence(seconds), silence(seconds)};
        // Each generator has its own type of controls, so the shared part is copied into that type
        // and then adjusted until the voice gives a steady 440 Hz.
        generators.forEach([&]<typename G>(G& generator, int instance) {
            typename G::Controls controls{common};
            if constexpr (std::is_same_v<G, Generator_VirtualAnalog>)
                controls.pitch += 12.0f;
            if constexpr (std::is_same_v<G, RetroGenerator>)
                controls.preset = {16, 9};
            if constexpr (std::is_same_v<G, CloudGenerator>)
                controls.preset = {0, 20, 20, 64, 0, 0, 0, 0, 0, 0};
            if constexpr (std::is_same_v<G, GrainGenerator>)
                controls.preset.autoSpeed = 0;
            generator.setControls(testVoice, controls);
            const StereoBlock all(out.left, out.right);
            // Every instance gets the controls, but only the first is rendered, since play()
            // starts a voice on that one alone. Frames after the last full block of 45 stay
            // silent.
            for (int at = 0; instance == 0 && at + 45 <= all.size(); at += 45)
                generator.process(all.slice(at, 45), testVoice);
        });
        return out;
    }

    StereoSignal play(const VoiceControls& common) {
        generators.all()[0]->startVoice(testVoice, tone.from());
        return playOn(common);
    }

    OSC_PRESET settings;
    OscillatorGenerators generators;
    // Root key 69 makes the default note play the tone at its recorded pitch. Voices receive a
    // bare pointer into this set, so it has to stay alive until they have been moved to another.
    OneSample tone{{.looped = true, .rootKey = 69}, sine(440, 0.5, 0.3), sine(440, 0.5, 0.3)};
};

TEST_P(AnyOscillator, FollowsTuningLevelAndPan) {
    constexpr size_t instances[] = {2, 2, 1, 2, 2, 1, 1, 1, 2};
    EXPECT_EQ(generators.all().size(), instances[GetParam()]);

    const double full = rms(play({}).left);
    const bool linear =
        settings.type == OscillatorType::wavetable || settings.type == OscillatorType::fm;
    // Half the level at three times the default gain is 1.5 where gain is linear. For the other
    // types a gain of 3 is only 1.5 times as strong as 1, hence 0.5 * 1.5 = 0.75.
    EXPECT_NEAR(rms(play({.level = 0.5f, .gain = 3.0f}).left) / full, linear ? 1.5 : 0.75, 0.01);
    EXPECT_LT(peak(play({.pan = 1.0f}).left), 1e-4);

    generators.applySettings(settings, {.algorithm = 10}, 480.0);
    EXPECT_NEAR(Spectrum(play({}).left).strongest().hertz, 480, 3);

    // A tuning that makes no sense is concert pitch, not silence or NaN.
    for (const double tuning : {0.0, -432.0, std::numeric_limits<double>::quiet_NaN()}) {
        generators.applySettings(settings, {.algorithm = 10}, tuning);
        EXPECT_NEAR(Spectrum(play({}).left).strongest().hertz, 440, 3) << tuning;
    }
}

TEST_P(AnyOscillator, DriveAsymmetryAndFoldShapeBothChannels) {
    // Drive and fold treat both halves of the wave alike and so add odd harmonics; asymmetry adds
    // even ones. The clean tone must lack the harmonic, or finding it afterwards would prove
    // nothing.
    const struct {
        VoiceControls controls;
        int harmonic;
    } cases[] = {{{.drive = 0.8f}, 3}, {{.asymmetry = 0.8f}, 2}, {{.fold = 0.5f}, 3}};
    const auto clean = play({});
    for (const auto& [controls, harmonic] : cases) {
        const auto out = play(controls);
        EXPECT_LT(amplitudeAt(clean.right, 440 * harmonic), 0.003);
        EXPECT_GT(amplitudeAt(out.left, 440 * harmonic), 0.01) << harmonic;
        EXPECT_NEAR(amplitudeAt(out.right, 440 * harmonic), amplitudeAt(out.left, 440 * harmonic),
                    1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, AnyOscillator, testing::Range(0, numOscillatorTypes + 1));

// gtest ties parameter values to a fixture's name, so a smaller set of types needs a fixture of
// its own.
struct AnyPlayer : AnyOscillator {};

TEST_P(AnyPlayer, MovesToANewSampleSetWhilePlaying) {
    play({});
    const OneSample edited({.looped = true, .rootKey = 69}, sine(1000, 0.01, 0.3));
    generators.updateSampleSet(edited.multisample.get());
    // Lets go of the old set while the voice is held: a voice that still pointed into it would now
    // read released memory.
    tone.multisample.reset();
    EXPECT_NEAR(Spectrum(slice(playOn({}).left, 0.2, 0.39)).strongest().hertz, 1000, 3);

    generators.updateSampleSet(nullptr);
    EXPECT_EQ(peak(playOn({}).left), 0.0);
    generators.all()[0]->startVoice(testVoice, {});
    EXPECT_EQ(peak(playOn({}).left), 0.0);
}

TEST_P(AnyPlayer, FadesOutOfAZoneThatAnUpdateTookAwayAndThenFallsSilent) {
    const double before = peak(slice(play({}).left, 0.35, 0.4));
    ASSERT_GT(before, 0.1);
    generators.updateSampleSet(nullptr, SampleGeneratorBase::Leaving::fades);
    EXPECT_GT(generators.framesLeftToLeave(), 0) << "the zone must live on for the fade";
    const auto fading = playOn({}, 0.05).left;
    const double fade = SampleGeneratorBase::leaveSeconds;
    EXPECT_GT(peak(slice(fading, 0.0, 0.003)), 0.6 * before) << "not cut";
    // A straight ramp is at half its height by the middle of the fade, so 0.55 leaves it a little
    // room.
    const double secondHalf = peak(slice(fading, 0.5 * fade, fade));
    EXPECT_GT(secondHalf, 0.0);
    EXPECT_LT(secondHalf, 0.55 * before);
    EXPECT_EQ(peak(slice(fading, fade + 0.001, 0.05)), 0.0);
    EXPECT_EQ(generators.framesLeftToLeave(), 0);

    // Once it has lost its zone, a later set does not bring it back, and a fade can be cut short.
    generators.updateSampleSet(tone.multisample.get(), SampleGeneratorBase::Leaving::fades);
    EXPECT_EQ(peak(playOn({}, 0.02).left), 0.0);
    play({});
    generators.updateSampleSet(nullptr, SampleGeneratorBase::Leaving::fades);
    generators.stopLeaving();
    EXPECT_EQ(generators.framesLeftToLeave(), 0);
    EXPECT_EQ(peak(playOn({}, 0.02).left), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Types, AnyPlayer, testing::Values(1, 2, 4, 5, 7));

struct AnyLoopPlayer : AnyOscillator {};

TEST_P(AnyLoopPlayer, PreviewCrossfadeClosesTheSeam) {
    tone = OneSample({.looped = true, .loopStart = 2000, .rootKey = 69}, countingRamp(4000));
    // At the seam the ramp falls from 3999 back to 2000, a jump of 0.061 before gain and pan,
    // against 1 / 32768 between ordinary neighbours. The first seam comes after 4000 frames, 0.09
    // s, inside the slice.
    EXPECT_GT(largestStep(slice(play({}).left, 0.05, 0.35)), 0.03);
    for (const float curve : {0.0f, 0.7f, -0.7f}) {
        generators.setLoopCrossfade({1000, curve});
        EXPECT_LT(largestStep(slice(play({}).left, 0.05, 0.35)), 0.001) << curve;
    }
}

// An edit of the zone reaches a held voice that has not yet reached its loop where it is, instead
// of throwing it forward to the loop start and skipping the sound's body.
TEST_P(AnyLoopPlayer, AVoiceBeforeItsLoopStaysWhereItIsWhenTheSetChanges) {
    const ZoneInfo info{.looped = true, .loopStart = 30000, .rootKey = 69};
    tone = OneSample(info, countingRamp(40000));
    play({});
    auto* player = dynamic_cast<SampleGeneratorBase*>(generators.all()[0]);
    ASSERT_NE(player, nullptr);
    const int reached = player->getPlayPositions(testVoice).front();
    ASSERT_GT(reached, 1000);
    ASSERT_LT(reached, info.loopStart);

    const OneSample edited(info, countingRamp(40000));
    generators.updateSampleSet(edited.multisample.get());
    tone.multisample.reset();
    // Asked before another block is rendered, so the update itself must have carried the position
    // over.
    EXPECT_NEAR(player->getPlayPositions(testVoice).front(), reached, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, AnyLoopPlayer, testing::Values(1, 2, 4));

} // namespace
} // namespace Kivo::test
