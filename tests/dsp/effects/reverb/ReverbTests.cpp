/*
 * Runs whole reverbs through their wrapper, from decay time and pre-delay to switching models.
 * ReverbRig fixes a neutral wet setup so that a test names just the controls it is about. Tests on
 * EveryReverb run once per model in the table, and the others pick models whose lengths or family
 * matter. The models fall into two families, classic and tank, and a switch within a family keeps
 * the reverb active while a switch across them does not.
 */
#include "dsp/core/Random.h"
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/reverb/ReverbWrapper.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <random>

namespace Kivo::test {
namespace {

using fx::ReverbWrapper;
using Param = ReverbWrapper::Param;

/// Wet only, undamped and unfiltered.
struct ReverbRig : InsertRig<ReverbWrapper> {
    // The neutral values go in first so that the caller's settings can replace them. Activation
    // comes after the model is chosen, since a rig whose model has no engine yet passes its input
    // unchanged.
    explicit ReverbRig(std::string_view model, Settings settings = {}) {
        set({{Param::mix, 1},
             {Param::preDelay, 0},
             {Param::damping, 1},
             {Param::modulation, 0},
             {Param::lowCut, 0},
             {Param::highCut, 1}});
        set(settings);
        effect.setModel(model);
        effect.activate();
    }
};

// The decay is the control setting and decayTime is what it should lead to, so the two must be
// changed together.
struct ModelFigures {
    const char* name;
    float decay;
    double decayTime; ///< seconds
};

/// The classic models are set by their decay time. The others lose the same share on every pass
/// through a line, and their lines average 5524 samples at a scale of 1.
constexpr double classicTime(double decay, double range) {
    return 0.2 + decay * decay * range;
}

// Counts the passes needed to lose 60 dB and multiplies them by the mean line length. A decay of
// 0.5 gives a gain of 0.98 * 0.75 = 0.735, or -2.67 dB, so about 22.4 passes. The decay must be
// above 0, and at 1 the gain is still just 0.98, so the tail dies away.
double tankTime(double decay, double scale) {
    const double gainPerPass = std::sqrt(2.0) * 0.693 * decay * (2.0 - decay);
    return -60.0 / toDecibels(gainPerPass) * 5524.0 * scale / defaultRate;
}

class EveryReverb : public testing::TestWithParam<ModelFigures> {};

// Each row gives its decay twice, once to play and once to work out the time, and both must agree.
// For the room, 0.2 + 0.6² * 4.3 = 1.748 s. The model name becomes the test's suffix, so it has to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, EveryReverb,
                         testing::Values(ModelFigures{"room", 0.6f, classicTime(0.6, 4.3)},
                                         ModelFigures{"hall", 0.4f, classicTime(0.4, 13.8)},
                                         ModelFigures{"arena", 0.5f, classicTime(0.5, 17.8)},
                                         ModelFigures{"nuclear", 0.7f, tankTime(0.7, 0.405)},
                                         ModelFigures{"solar", 0.6f, tankTime(0.6, 0.83)},
                                         ModelFigures{"nova", 0.5f, tankTime(0.5, 1.0)},
                                         ModelFigures{"space", 0.5f, tankTime(0.5, 1.2975)},
                                         ModelFigures{"singularity", 0.4f, tankTime(0.4, 3.3375)}),
                         [](const auto& tested) { return tested.param.name; });

TEST_P(EveryReverb, DecaysInItsTimeAndDifferentlyOnEachSide) {
    const auto [name, decay, expected] = GetParam();
    // A low burst, which the interpolation of the swept delays does not dull.
    auto burst = silence(expected);
    std::ranges::copy(noise(0.05), burst.begin());
    // Two passes of a one-pole low-pass, each starting from y = 0 because the lambda is made anew.
    for (int pass = 0; pass < 2; ++pass)
        std::ranges::transform(burst, burst.begin(),
                               [y = 0.0f](float x) mutable { return y += 0.1f * (x - y); });

    const auto tail =
        ReverbRig(name, {{Param::decay, decay}, {Param::earlyLate, 1}}).playBoth(burst);
    // The first 15 % is skipped to keep the burst and the build-up out of the slope.
    for (const auto& side : {tail.left, tail.right})
        EXPECT_NEAR(decayTime(slice(side, 0.15 * expected, expected)), expected, 0.12 * expected);
    EXPECT_GT(largestDifference(tail.left, tail.right), 0.3 * peak(tail.left));
}

/// A control beyond its end rings no longer than the room at its longest.
TEST(Reverb, AClassicRoomDecaysNoLongerThanItsLongest) {
    // This is the room's classicTime at a decay of 1: 0.2 + 4.3. Without a limit, the setting of 3
    // below would give 0.2 + 9 * 4.3 = 38.9 s.
    constexpr double longest = 4.5; // seconds
    auto burst = silence(longest);
    std::ranges::copy(noise(0.05), burst.begin());
    const auto tail = ReverbRig("room", {{Param::decay, 3}, {Param::earlyLate, 1}}).play(burst);
    EXPECT_NEAR(decayTime(slice(tail, 0.15 * longest, longest)), longest, 0.12 * longest);
}

TEST_P(EveryReverb, StartsAfterItsPreDelay) {
    // The setting is in seconds and is held between 0 and 1. The response lasts 1.1 s so that the
    // longest pre-delay still fits, and the tolerance of 8 samples leaves room for the reverb's
    // own short latency.
    for (const auto& [set, heard] :
         {std::pair{0.0f, 0.0}, {0.25f, 0.25}, {32.0f, 1.0}, {-1.0f, 0.0}}) {
        const auto response =
            ReverbRig(GetParam().name, {{Param::preDelay, set}}).play(impulse(1.1));
        EXPECT_NEAR(onsetIndex(response, 0.01), heard * defaultRate, 8) << set;
    }
}

TEST_P(EveryReverb, DampingAndCutsShapeTheTail) {
    // Returns the energy of the late tail in a low band, then in a high band. Decay and balance
    // are set last, so they win over the settings passed in.
    const auto bands = [&](ReverbRig::Settings settings) {
        ReverbRig rig(GetParam().name, settings);
        rig.set({{Param::decay, 0.8f}, {Param::earlyLate, 1}});
        const Spectrum tail(slice(rig.play(impulse(1.5)), 0.8, 1.5));
        return std::pair{tail.energy(50, 200), tail.energy(4000, 8000)};
    };
    const auto [low, high] = bands({});
    const auto damped = bands({{Param::damping, 0.1f}});
    const auto lowCut = bands({{Param::lowCut, 0.5f}}), highCut = bands({{Param::highCut, 0.3f}});

    // Damping may shorten the whole tail, so the loss in the high band is compared with the loss
    // in the low band rather than with a fixed figure.
    EXPECT_LT(damped.second / high, 0.5 * damped.first / low);
    EXPECT_LT(lowCut.first / low, 0.05);
    EXPECT_GT(lowCut.second / high, 0.3);
    EXPECT_LT(highCut.second / high, 0.05);
    EXPECT_GT(highCut.first / low, 0.5);
}

TEST_P(EveryReverb, ShimmersAnOctaveUp) {
    // Compares the energy around 1400 Hz with that around the 700 Hz input. The shift is not set
    // here, so the octave is the control's default.
    const auto octaveShare = [&](float shimmer) {
        ReverbRig rig(GetParam().name, {{Param::decay, 0.6f}, {Param::shimmer, shimmer}});
        const Spectrum heard(slice(rig.play(sine(700, 1.0, 0.1)), 0.4, 1.0));
        return heard.energy(1350, 1450) / heard.energy(650, 750);
    };
    EXPECT_LT(octaveShare(0), 1e-4);
    EXPECT_GT(octaveShare(1), 3e-3);
}

TEST_P(EveryReverb, SurvivesJumpingControlsWithoutAllocatingAndResetsToSilence) {
    ReverbRig rig(GetParam().name, {{Param::shimmer, 1}});
    std::mt19937 random(1);
    StereoSignal signal{noise(1.0, 4.0), sine(50.0, 1.0, 4.0)};

    // Created after the rig and the signals so that their own allocations are not counted. For the
    // same reason the count is read before the final play.
    const AllocationGuard guard;
    forEachSubBlock(signal, [&](StereoBlock block, int) {
        const auto name = Param(random() % size_t(Param::count));
        // Drawing from -0.5 to 1.5 and clamping puts about a quarter of the values exactly on each
        // end of the range.
        const float value = clamp01(std::uniform_real_distribution(-0.5f, 1.5f)(random));
        if (name != Param::variant && name != Param::shimmer)
            rig.effect.setParameter(name, name == Param::shimmerShift ? 24 * value - 12 : value);
        // The split can be 0, so an empty block has to be accepted as well.
        const int split = int(random() % size_t(block.size()));
        rig.effect.process(block.slice(0, split));
        rig.effect.process(block.slice(split, block.size() - split));
    });
    // Shimmer is at 1 and loud sound has just been played, so an exact 0.0 below means that no
    // delay line or shifter kept a remainder.
    rig.effect.reset();
    EXPECT_EQ(guard.count(), 0);
    EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right));
    EXPECT_EQ(peak(rig.play(silence(1.5))), 0.0);
}

TEST(Reverb, TheTankAndTheEarlyTapsHavePrimeLengths) {
    const auto early = ReverbRig("nova", {{Param::earlyLate, 0}}).play(impulse(0.1));
    // The sound starts at index 2, and the taps are counted from there with gains relative to this
    // first one.
    const double direct = early[2];
    EXPECT_NEAR(direct, 0.45 * 0.7 * 0.33, 1e-4);
    for (const auto& [delay, gain] : {std::pair{587u, 0.6}, {967u, 0.55}, {2447u, 0.4}})
        EXPECT_NEAR(early[2 + delay] / direct, gain, 0.02) << delay;
    // The last echo of both tap stages comes after 3631 + 10391 samples; the tank is not heard.
    const auto tailAt = [](float balance) {
        const ReverbRig::Settings settings{{Param::earlyLate, balance}, {Param::decay, 0.8f}};
        return peak(slice(ReverbRig("nova", settings).play(impulse(1.0)), 0.5, 1.0));
    };
    // From 0.5 s on the taps are over, so what remains comes from the tank.
    EXPECT_LT(tailAt(0), 0.01 * tailAt(0.5));

    // With the early part off, the first sound is the shortest line. The nuclear scale of 0.405
    // takes 1543 to 624.9, and the next prime above that is 631.
    for (const auto& [model, shortest] : {std::pair{"nova", 1543}, {"nuclear", 631}})
        EXPECT_EQ(onsetIndex(ReverbRig(model, {{Param::earlyLate, 1}}).play(impulse(0.1))),
                  2 + shortest);
}

/// Other instances and threads draw from the shared sequence meanwhile, so the rooms take their
/// lengths from a sequence of their own, and leave the shared one where it was.
TEST(Reverb, DesigningARoomLeavesTheSharedRandomSequenceAlone) {
    setRandomSeed(5);
    const uint32_t expected = SharedRandom().next();
    // Seeding again rewinds the sequence, so a single draw by the rig, the model switch or the
    // playing would change the number read at the end.
    setRandomSeed(5);
    ReverbRig rig("arena");
    rig.effect.setModel("room");
    rig.play(impulse(0.01));
    EXPECT_EQ(SharedRandom().next(), expected);
}

TEST(Reverb, AShimmerThatFeedsItselfLevelsOff) {
    // One model from each family. A shift of 0 returns the shimmer at its own pitch, where it adds
    // to itself on each round.
    for (const char* model : {"arena", "nuclear"}) {
        ReverbRig rig(model, {{Param::decay, 1},
                              {Param::shimmer, 1},
                              {Param::shimmerFeedback, 1},
                              {Param::shimmerShift, 0}});
        rig.play(noise(0.5));
        EXPECT_LT(peak(rig.play(silence(12.0))), 50.0) << model;
    }
}

TEST(Reverb, AModelOfTheSameFamilyKeepsTheEngineAndAnUnknownOnePassesTheSound) {
    const auto input = noise(0.3);
    for (const auto& [first, second] : {std::pair{"room", "arena"}, {"solar", "space"}}) {
        ReverbRig rig(first, {{Param::decay, 0.5f}});
        rig.effect.setModel(second);
        // Nothing activates the rig again after the switch, yet it must match a fresh rig sample
        // for sample.
        EXPECT_EQ(rig.play(input), ReverbRig(second, {{Param::decay, 0.5f}}).play(input));
        rig.effect.setModel(first);
        // The play above left a tail, which the switch back has to clear.
        EXPECT_EQ(peak(rig.play(silence(0.3))), 0.0);
    }

    ReverbRig rig("room", {{Param::mix, 0}});
    EXPECT_EQ(rig.play(input), input);
    // Mix goes back to 1 so that the unchanged output at the end cannot be the dry signal of a mix
    // of 0.
    rig.set({{Param::mix, 1}});
    rig.effect.setModel("nova");
    EXPECT_FALSE(rig.effect.isActive());
    // Names are case-sensitive: "hall" is a model and "Hall" is not, so activating has no effect.
    rig.effect.setModel("Hall");
    rig.effect.activate();
    EXPECT_FALSE(rig.effect.isActive());
    EXPECT_EQ(rig.play(input), input);
}

} // namespace
} // namespace Kivo::test
