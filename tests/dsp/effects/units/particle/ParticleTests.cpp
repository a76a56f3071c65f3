/*
 * Plays sounds and silence through the granular effect and judges it by its output and by the
 * grains it reports for display. The rig starts fully wet with everything that blurs a result
 * turned down, and each test then turns up what it needs. Silence is enough to make grains appear,
 * so their speeds and number can be counted without any input. The remaining tests listen for
 * echoes, feedback, extreme settings and the state after deactivation.
 */
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/units/particle/Particle.h"

#include <gtest/gtest.h>

#include <set>

namespace Kivo::test {
namespace {

using fx::Particle;
using Param = Particle::Param;

/// Wet only, without feedback, space, motion or noise, and without band limits.
struct ParticleRig : InsertRig<Particle> {
    // The settings of the test are applied after the defaults, so they win where both name the
    // same parameter.
    explicit ParticleRig(Settings settings = {}) {
        set({{Param::mix, 1},
             {Param::feedback, 0},
             {Param::space, 0},
             {Param::motion, 0},
             {Param::noise, 0},
             {Param::lowCut, 0},
             {Param::highCut, 1}});
        set(settings);
    }

    std::set<float> speeds() {
        std::set<float> seen;
        for (const auto& grain : effect.grainsForDisplay())
            seen.insert(grain.speed);
        return seen;
    }
};

TEST(Particle, MixZeroLeavesTheInputAlone) {
    ParticleRig rig({{Param::mix, 0}, {Param::feedback, 0.9f}, {Param::space, 1}});
    const auto input = noise(0.5, 0.5);
    EXPECT_EQ(rig.play(input), input);
}

TEST(Particle, GrainsPlayTheHistoryBackwardsAtOctaveSpeeds) {
    // The ranges are in octaves, so -2..2 covers speeds of 0.25 to 4. The last row has its ends
    // swapped and must give the same speeds.
    const struct {
        float low, high;
        std::set<float> speeds;
    } ranges[] = {
        {0, 0, {1}}, {1, 1, {2}}, {-2, 2, {0.25f, 0.5f, 1, 2, 4}}, {2, -2, {0.25f, 0.5f, 1, 2, 4}}};
    for (const auto& r : ranges) {
        ParticleRig rig({{Param::lowRange, r.low},
                         {Param::highRange, r.high},
                         {Param::density, 64},
                         {Param::lifetime, 1}});
        std::set<float> seen;
        // One look shows just the grains alive at that moment; twenty looks are merged so that
        // each of the five speeds has time to turn up.
        for (int round = 0; round < 20; ++round) {
            rig.play(silence(0.1));
            seen.merge(rig.speeds());
        }
        EXPECT_EQ(seen, r.speeds) << r.low << " " << r.high;
    }

    // A sine read backwards at twice the speed sounds an octave up.
    ParticleRig octave({{Param::lowRange, 1}, {Param::highRange, 1}, {Param::lifetime, 0.5f}});
    // The first 1.5 s are left out because the grains need some history of the sine to read from.
    const auto out = octave.play(sine(440, 3.0, 0.5));
    EXPECT_NEAR(Spectrum(slice(out, 1.5, 3.0)).strongest().hertz, 880, 5);
}

TEST(Particle, DensityAndLifetimeSetHowManyGrainsOverlap) {
    ParticleRig full({{Param::density, 64}, {Param::lifetime, 1}});
    full.play(silence(1.5));
    size_t most = 0;
    for (int round = 0; round < 100; ++round) {
        full.play(silence(0.005));
        most = std::max(most, full.effect.grainsForDisplay().size());
    }
    // Looking every 5 ms catches the peak, and an exact 64 shows both that the slots fill up and
    // that no more are in use.
    EXPECT_EQ(most, 64u); // and each further grain takes the first slot again

    ParticleRig sparse({{Param::density, 4}, {Param::lifetime, 0.1f}});
    most = 0;
    for (int round = 0; round < 40; ++round) {
        sparse.play(silence(0.05));
        most = std::max(most, sparse.effect.grainsForDisplay().size());
    }
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, 3u);
}

TEST(Particle, PreDelaySetsTheEarliestEcho) {
    ParticleRig rig({{Param::preDelay, 0.5f}, {Param::density, 64}, {Param::lifetime, 0.2f}});
    auto input = impulse(2.5);
    for (size_t i = 0; i < 441; ++i)
        input[i] = 1.0f; // ten milliseconds, so that grains find it
    const auto out = rig.play(input);
    // The check starts at 20 ms, after the burst of 10 ms has ended, and stops just before the
    // pre-delay of 0.5 s.
    EXPECT_LT(peak(slice(out, 0.02, 0.49)), 1e-6);
    EXPECT_GT(peak(slice(out, 0.5, 2.5)), 0.01);
}

TEST(Particle, FeedbackKeepsTheEchoesGoing) {
    const auto tail = [](float feedback) {
        ParticleRig rig(
            {{Param::feedback, feedback}, {Param::density, 32}, {Param::lifetime, 0.2f}});
        rig.play(noise(0.5, 0.5));
        // These three seconds are played but not measured. Afterwards grains no longer reach the
        // noise itself, so whatever sounds in the next two seconds was written back by the
        // feedback.
        rig.play(silence(3.0)); // as far back as a grain reaches
        return rms(rig.play(silence(2.0)));
    };
    EXPECT_LT(tail(0.0f), 1e-6);
    EXPECT_GT(tail(1.0f), 0.01);
}

/// Four times as fast, a second long and a second late, a grain ends almost seven seconds back.
TEST(Particle, FarReachingGrainsWrapWithinTheHistory) {
    ParticleRig rig({{Param::preDelay, 1},
                     {Param::lifetime, 1},
                     {Param::lowRange, 2},
                     {Param::highRange, 2},
                     {Param::variation, 1},
                     {Param::feedback, 1},
                     {Param::space, 1},
                     {Param::noise, 1},
                     {Param::motion, 1}});
    // Nine seconds are longer than the farthest reach, so grains also read across the end of the
    // history. With full feedback the peak limit shows that the sound does not build up without
    // bound.
    const auto out = rig.playBoth(noise(9.0, 0.8));
    EXPECT_TRUE(allFinite(out.left) && allFinite(out.right));
    EXPECT_LT(peak(out.left), 20.0);
}

TEST(Particle, HoldsItsHistoryOnlyWhileActive) {
    ParticleRig rig;
    rig.effect.deactivate();
    // The rig is set to fully wet, yet an inactive effect must return the input unchanged and
    // report no grains.
    const auto input = noise(0.1);
    EXPECT_EQ(rig.play(input), input);
    EXPECT_TRUE(rig.effect.grainsForDisplay().empty());
}

} // namespace
} // namespace Kivo::test
