/*
 * Measures three stereo effects against fixed figures. Each test builds an InsertRig from a list
 * of settings, plays a signal through it and compares the output. The first two effects share a
 * helper that turns their answer to a left-only sine into a mid gain and a side gain, so an
 * untouched sound reads 1 and 1.
 */
#include "dsp/effects/inserts/InsertRig.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/Tool.h"
#include "dsp/effects/inserts/stereo/WideMono.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using namespace fx;

struct MidSide {
    double mid, side;
};

/// The gains for a sine that plays on the left alone, which is half mid and half side.
template <typename Effect>
MidSide midAndSideGains(InsertRig<Effect>& rig, double hertz) {
    auto [mid, side] = rig.play({sine(hertz, 0.3), silence(0.3)});
    // On entry the two names still hold left and right. The pair copies both results before
    // std::tie writes either, so side is not computed from an already changed mid.
    for (size_t i = 0; i < mid.size(); ++i)
        std::tie(mid[i], side[i]) = std::pair(mid[i] + side[i], mid[i] - side[i]);
    return {amplitudeAt(slice(mid, 0.1, 0.3), hertz), amplitudeAt(slice(side, 0.1, 0.3), hertz)};
}

TEST(StereoEnhancer, WeighsMidAgainstSideInsideItsBandOnly) {
    using enum StereoEnhancerParam;
    struct Case {
        float widthSetting, gainSetting, low, high;
        double hertz, mid, side;
    };
    // Width follows an equal-power angle: 0.75 gives sqrt(2) * cos(67.5°) = 0.541 for mid and
    // sqrt(2) * sin(67.5°) = 1.307 for side. Gain 0.5 is unity, 1 doubles and 0 mutes the band.
    // The last two rows play outside the band, so width 0 must not remove their side.
    for (const auto& c : {Case{0.5f, 0.5f, 0, 1, 1000, 1, 1},
                          {0.75f, 0.5f, 0, 1, 1000, 0.541, 1.307},
                          {0, 0.5f, 0, 1, 1000, 1.414, 0},
                          {1, 1, 0, 1, 1000, 0, 2.828},
                          // A cut of 0.5 lies at 1250 Hz, where a crossover passes half.
                          {0.5f, 0, 0.5f, 1, 1250, 0.5, 0.5},
                          {0.5f, 0, 1, 0.5f, 1250, 0.5, 0.5},
                          {0, 0.5f, 0.5f, 1, 100, 1, 1},
                          {0, 0.5f, 0, 0.5f, 10000, 1, 1}}) {
        InsertRig<StereoEnhancer> rig(
            {{width, c.widthSetting}, {gain, c.gainSetting}, {lowCut, c.low}, {highCut, c.high}});
        const auto [mid, side] = midAndSideGains(rig, c.hertz);
        EXPECT_NEAR(mid, c.mid, 0.005);
        EXPECT_NEAR(side, c.side, 0.005);
    }
}

TEST(StereoEnhancer, LeavesNoOffsetWhenACutIsTurnedRightDown) {
    InsertRig<StereoEnhancer> rig({{StereoEnhancerParam::lowCut, 0.3f}});
    rig.play(sine(100.0, 0.1));
    rig.set({{StereoEnhancerParam::lowCut, 0.0f}});
    rig.play(sine(100.0, 0.1));
    // The input is silent here, so whatever is left after 2.9 s comes from state the effect still
    // holds.
    EXPECT_LT(peak(slice(rig.play(silence(3.0)), 2.9, 3.0)), 1e-5);
}

TEST(WideMono, FoldsItsBandAndWidensItWithAnEchoThatCancelsInMono) {
    using enum WideMonoParam;
    struct Case {
        float widthSetting, balance, low;
        double mid, side;
    };
    // Balance -1 takes the left at twice the level it has at 0, and 1 drops it. In the last row
    // the band starts above 1000 Hz, so the sine is not folded and keeps its side.
    for (const auto& c : {Case{0, 0, 0, 1, 0},
                          {0, -1, 0, 2, 0},
                          {0, 1, 0, 0, 0},
                          {0.5f, 0, 0, 1, 0.5},
                          {0, 0, 0.9f, 1, 1}}) {
        InsertRig<WideMono> rig(
            {{width, c.widthSetting}, {inputBalance, c.balance}, {lowCut, c.low}});
        const auto [mid, side] = midAndSideGains(rig, 1000.0);
        EXPECT_NEAR(mid, c.mid, 0.005);
        EXPECT_NEAR(side, c.side, 0.005);
    }

    for (const float sign : {1.0f, -1.0f}) {
        const auto output = InsertRig<WideMono>({{width, sign}}).playBoth(impulse(0.02));
        // The echo arrives at sample 446 with opposite signs on the two sides, and a negative
        // width swaps them.
        EXPECT_GT(sign * output.left[446], 0.3f);
        EXPECT_LT(sign * output.right[446], -0.3f);
    }
}

TEST(Tool, GainAndPanKeepTheirLaws) {
    struct Case {
        float gain, pan;
        double left, right;
    };
    // Gain follows (1 + gain)², held at 4 from a setting of 1 upwards. In the last row, 0.5² *
    // sqrt(2) = 0.35355, as a full pan raises its side by sqrt(2).
    for (const auto [gain, pan, left, right] : {Case{0, 0, 1, 1},
                                                {1, 0, 4, 4},
                                                {9, 0, 4, 4},
                                                {-1, 0, 0, 0},
                                                {0, -1, 1.4142, 0},
                                                {-0.5f, 1, 0, 0.35355}}) {
        const auto output = InsertRig<Tool>({{ToolParam::gain, gain}, {ToolParam::pan, pan}})
                                .playBoth(constant(1.0f, 0.001));
        EXPECT_NEAR(output.left.back(), left, 1e-4);
        EXPECT_NEAR(output.right.back(), right, 1e-4);
    }
}

} // namespace
} // namespace Kivo::test
