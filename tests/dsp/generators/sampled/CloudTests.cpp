/*
 * Plays single grains and dense clouds from samples of known content, and checks the sound
 * together with the positions that getGrainPositions() reports. Knobs and modulation are part of
 * the controls, so a change counts from the next control block, also under a voice that plays on.
 * The Grain test at the end looks only at how the reading point travels, for which a silent sample
 * will do.
 */
#include "dsp/generators/GeneratorRig.h"

#include <atomic>
#include <thread>

namespace Kivo::test {
namespace {

/// No randomness and no travel, until a test asks for them.
struct Cloud : GeneratorRig<CloudGenerator> {
    Cloud() {
        setRandomSeed(1);
        // Note 60 reads samples without a root key of their own at recorded speed.
        controls.pitch = 60.0f;
        knobs = {.autoSpeed = 0,
                 .density = 50,
                 .grainLength = 13,
                 .pitchVariation = 0,
                 .octaveChance = 0,
                 .balanceVariation = 0,
                 .volumeVariation = 0,
                 .positionVariation = 0,
                 .reverseChance = 0};
    }

    std::vector<GrainPosition> grains() const { return generator.getGrainPositions(testVoice); }

    CLOUD_PRESET& knobs = controls.preset;
};

TEST(Cloud, DensityAndLengthSetHowManyGrainsSound) {
    const OneSample mono({}, Signal(44100, 0.01f));
    const OneSample stereo({}, Signal(44100, 0.01f), Signal(44100, 0.01f));
    Cloud rig;
    rig.play(0.001, mono.from());
    EXPECT_EQ(rig.grains().size(), 6u); // 50 x 0.102 s from before the note, and its own first
    rig.play(0.001, stereo.from());
    EXPECT_EQ(rig.grains().size(), 12u);

    // Overlapping triangles add up to half their number.
    rig.controls.modulation.density = 50.0f / 199;
    // Lasts longer than a grain, so the sound measured next holds only grains begun at the raised
    // density of 100.
    rig.play(0.3, mono.from());
    EXPECT_NEAR(rms(rig.playOn(0.2).left), 0.01 * 10.24 / 2 * std::sqrt(0.5), 0.0005);

    // Stolen grains fade out instead of clicking.
    rig.knobs.density = 200;
    // Grains of a whole second at this density would need some 200 at once, and a voice has room
    // for 128.
    rig.knobs.grainLength = 127;
    rig.play(0.1, mono.from());
    EXPECT_LT(largestStep(rig.playOn(1.0).left), 0.0005);
    EXPECT_NEAR(double(rig.grains().size()), 128, 1);
}

TEST(Cloud, OneGrainIsATriangleOverItsPartOfTheSample) {
    const OneSample sample({}, Signal(44100, 0.5f));
    Cloud rig;
    rig.knobs.density = 1;
    rig.knobs.grainLength = 127;
    rig.knobs.grainShape = 32;
    rig.controls.modulation.grainLength = -0.5f / 0.975f;
    rig.controls.modulation.offset = 0.25f;
    rig.play(0.1, sample.from(0.5f));
    // Half the sample from the start position, 0.25 from the offset and 0.1 s already played.
    EXPECT_NEAR(rig.grains().at(0).frame, 0.85 * 44100, 2);
    rig.knobs.reverseChance = 127;
    const Signal out = rig.play(0.6, sample.from()).left;
    EXPECT_NEAR(peakIndex(out), 0.5 * 32 / 127 * 44100, 3);
    EXPECT_EQ(peak(slice(out, 0.501, 0.6)), 0.0);
    rig.play(0.1, sample.from());
    // A reversed grain covers the same stretch from its far end: 0.25 + 0.5 - 0.1 = 0.65.
    EXPECT_NEAR(rig.grains().at(0).frame, 0.65 * 44100, 2);
}

TEST(Cloud, VariationsScatterPitchPanAndPosition) {
    const OneSample sample({}, sine(1000, 1.0, 0.1));
    Cloud rig;
    rig.controls.pitch = 72.0f;
    EXPECT_NEAR(Spectrum(rig.play(0.5, sample.from()).left).strongest().hertz, 2000, 25);

    rig.knobs.octaveChance = 127;
    const Spectrum octaves(rig.play(0.5, sample.from()).left);
    // Every grain moves an octave up or down, so next to nothing is left at 2000 Hz itself.
    EXPECT_GT(octaves.energy(900, 1100), 1000 * octaves.energy(1900, 2100));
    EXPECT_GT(octaves.energy(3900, 4100), 1000 * octaves.energy(1900, 2100));

    rig.knobs.octaveChance = 0;
    rig.knobs.pitchVariation = 64; // a quarter of an octave either way
    rig.knobs.balanceVariation = 64;
    rig.knobs.positionVariation = 127;
    rig.knobs.grainLength = 127;
    const Spectrum spread(rig.play(0.5, sample.from()).left);
    // A quarter of an octave around 2000 Hz reaches from 1682 to 2378 Hz: both ends must be
    // filled, and the bands beyond them empty.
    EXPECT_GT(spread.energy(1650, 1900), 1000 * spread.energy(1000, 1600));
    EXPECT_GT(spread.energy(2100, 2400), 1000 * spread.energy(2450, 4000));
    const auto pans = std::ranges::minmax(rig.grains(), {}, &GrainPosition::pan);
    // The limit is 64 / 127 = 0.504, and the widest of some fifty random grains may fall a little
    // short of it.
    EXPECT_NEAR(pans.min.pan, -0.45, 0.06);
    EXPECT_NEAR(pans.max.pan, 0.45, 0.06);
}

TEST(Cloud, GrainsWrapInsideATinySample) {
    // Note 60 is five octaves above this root key, so a grain steps 32 frames at a time, over ten
    // times the sample's length: wrapping once per step would not be enough.
    const OneSample sample({.rootKey = 0}, Signal(3, 0.01f));
    Cloud rig;
    rig.controls.preset = {.autoSpeed = -1000, .positionVariation = 127, .reverseChance = 64};
    EXPECT_LT(peak(rig.play(0.3, sample.from(-0.5f)).left), 0.04);
}

TEST(Cloud, APictureListsTheGrainsWhileTheVoicePlaysOnAnotherThread) {
    const OneSample sample({}, Signal(44100, 0.1f));
    Cloud rig;
    rig.knobs.density = 200;
    rig.knobs.balanceVariation = 127;
    rig.knobs.positionVariation = 127;
    rig.start(sample.from());
    std::vector<GrainPosition> seen;
    // The look runs on this thread, so the list of seen grains needs no lock; the voice's own
    // grains are what the two threads share.
    rig.playOnWhileLooking(1.0, [&] {
        for (const GrainPosition& grain : rig.grains())
            seen.push_back(grain);
    });

    ASSERT_FALSE(seen.empty());
    for (const auto& [frame, envelope, pan] : seen) {
        ASSERT_TRUE(frame >= 0.0f && frame < 44100.0f) << frame;
        ASSERT_TRUE(envelope >= 0.0f && envelope <= 1.0f) << envelope;
        ASSERT_TRUE(pan >= -1.0f && pan <= 1.0f) << pan;
    }
    EXPECT_GT(std::ranges::max(seen, {}, &GrainPosition::frame).frame -
                  std::ranges::min(seen, {}, &GrainPosition::frame).frame,
              10000.0f);
    // Stopping drops the grains at once, with no release to wait for.
    rig.generator.stopVoice(testVoice);
    EXPECT_TRUE(rig.grains().empty());
}

TEST(Grain, TravelsAtItsSpeedOrInTimeWithTheHost) {
    const OneSample sample({}, Signal(44100));
    const struct {
        GRAIN_PRESET preset;
        double tempo, secondsPerSecond;
    } cases[] = {{{100, 0}, 120, 1.0},
                 {{-20, 0}, 120, -0.2},
                 {{0, 1}, 120, 1.0 / 8},
                 {{0, 1}, 240, 1.0 / 4},
                 {{150, 1}, 120, 1.0}};
    for (const auto& [preset, tempo, secondsPerSecond] : cases) {
        GeneratorRig<GrainGenerator> rig;
        const MoraHostSync host{.tempo = tempo};
        rig.generator.setHostSync(&host);
        rig.controls.pitch = 60.0f;
        rig.controls.preset = preset;
        rig.play(0.503, sample.from(0.25f));
        const auto grains = rig.generator.getGrainPositions(testVoice);
        // At 0.503 s the youngest grain is 3 ms old and has hardly risen, so the smallest envelope
        // finds it.
        const auto newest = std::ranges::min(grains, {}, &GrainPosition::envelope);
        // Adds up the start at 0.25, 3 ms of the grain's own reading and 0.5 s of travel. In time
        // with the host, speed 0 crosses the sample in 8 s at tempo 120, which is 16 beats.
        EXPECT_NEAR(newest.frame / 44100, 0.253 + 0.5 * secondsPerSecond, 0.002);
    }
}

} // namespace
} // namespace Kivo::test
