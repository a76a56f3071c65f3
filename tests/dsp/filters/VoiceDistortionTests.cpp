/*
 * Sends constant levels through the distortion stage, so that each output sample shows directly
 * where the curve stands at that moment. One test covers the amount a note starts with, the other
 * an amount modulated while notes sound.
 */
#include "dsp/filters/VoiceDistortion.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

constexpr auto amount = CFilter_Distortion::Param::amount;

StereoSignal play(CFilter_Distortion& stage, int voice, float left, float right) {
    StereoSignal signal{Signal(4000, left), Signal(4000, right)};
    forEachSubBlock(signal, [&](StereoBlock block, int) { stage.process(block, voice); });
    return signal;
}

TEST(VoiceDistortion, ANoteStartsOnTheCurveOfItsAmount) {
    struct Case {
        float setting;
        double fullScale, minusATenth;
    };
    for (const auto [setting, fullScale, minusATenth] :
         {Case{0.0f, 1.0, -0.1}, {0.5f, 0.6, -0.168}, {1.0f, 0.2, -0.164}}) {
        CFilter_Distortion stage;
        stage.setParameter(amount, setting);
        // The note begins after the amount is set, and its first sample must already lie on that
        // curve, without a glide from the default.
        stage.noteOn(3);
        const auto output = play(stage, 3, 1.0f, -0.1f);
        EXPECT_NEAR(output.left.front(), fullScale, 1e-6);
        EXPECT_NEAR(output.right.front(), minusATenth, 1e-6);
    }
}

TEST(VoiceDistortion, ModulationGlidesAndReachesOnlyItsVoice) {
    CFilter_Distortion stage;
    stage.noteOn(0);
    stage.noteOn(1);
    // A modulation of 2 ends on 0.164, the size the table above gives for a tenth at amount 1, so
    // it acts as the full amount. It arrives after the note has started and therefore has to
    // glide.
    stage.setVoiceParameter(amount, 0, 2.0f);

    const auto modulated = play(stage, 0, 0.1f, 0.1f).left;
    EXPECT_NEAR(modulated.front(), 0.1, 0.003);
    EXPECT_LT(largestStep(modulated), 0.003);
    EXPECT_NEAR(modulated.back(), 0.164, 1e-5);
    EXPECT_EQ(play(stage, 1, 0.1f, 0.1f).left.back(), 0.1f);
}

} // namespace
} // namespace Kivo::test
