// The equaliser band's handle, driven with the mouse: where the dot stands, what a drag, the wheel
// and a double click store in the band, and bands that no handle could have stored.

#include "ui/parts/effects/curves/GUI_EqControl.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/TestContext.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Binds a band handle to a plain `EQ_BAND` and checks both directions: where the band's values put
// the dot, and what mouse gestures write back into the band. A test that writes the band directly
// must call `context.binder.refresh` before its next gesture, so that the handle takes up the new
// values. The context counts commits, which shows that a drag was committed and not only stored.
struct EqHandle : testing::Test {
    EqHandle() {
        window.add(control, {0, 0, 440, 200});
        context.binder.add(control, BoundField::block(band));
    }
    juce::Point<int> dotCentre() { return control.getDot().getBounds().getCentre(); }

    TestWindow window{600, 400};
    TestContext context;
    EQ_BAND band{.enabled = 1, .shape = EQ_BAND::Shape::peak, .frequency = 440, .gain = 0, .q = 63};
    GUI_EqControl control{context};
};

TEST_F(EqHandle, PlacesTheDotByFrequencyOnALogAxisAndByGain) {
    // At 440 Hz the logarithm in the formula below is 0, which leaves 4.7272727 / 10.2272727 =
    // 0.4622 of the width. The factor 440 here is the control's width in pixels.
    EXPECT_NEAR(float(dotCentre().x), 0.4622f * 440, 1.0f);
    EXPECT_NEAR(float(dotCentre().y), 100.0f, 1.0f);
    const auto top = GUI_EqControl::positionOf(18000, 24, {440, 200});
    // This comes to about 433.7 of 440 pixels: the axis runs on a little beyond 18000 Hz.
    EXPECT_NEAR(top.x, 440 * (std::log2(18000 / 440.0f) + 4.7272727f) / 10.2272727f, 1e-3);
    EXPECT_FLOAT_EQ(top.y, 0.0f);
}

TEST_F(EqHandle, ADragStoresFrequencyAndGainWithinTheirLimitsAndCommits) {
    // The band stores gain in tenths of the unit that `positionOf` takes, so 240 here is the 24
    // that stands at the top edge. Each distance is far larger than the control, which forces the
    // limit.
    const struct {
        juce::Point<int> distance;
        int16_t frequency, gain;
    } cases[] = {
        {{1000, 0}, 18000, 0},
        {{-1000, 0}, 20, 0},
        {{0, -1000}, 440, 240},
    };
    for (const auto& c : cases) {
        // Every case starts from the middle again, since the drag before it has rewritten the
        // band.
        band = {.enabled = 1, .shape = EQ_BAND::Shape::peak, .frequency = 440, .gain = 0, .q = 63};
        context.binder.refresh(&band);
        const int commits = context.commits;
        window.drag({control, dotCentre()}, c.distance);
        // The dot keeps 6 pixels inside, which is a little short of the axis' ends.
        EXPECT_NEAR(band.frequency, c.frequency, c.frequency / 10) << c.distance.x;
        EXPECT_NEAR(band.gain, c.gain, 10) << c.distance.y;
        EXPECT_GT(context.commits, commits);
        EXPECT_EQ(band.q, 63);
    }
    // From anywhere on the control, the dot follows the movement without jumping.
    band.frequency = 440;
    band.gain = 0;
    context.binder.refresh(&band);
    // The drag starts well away from the dot, which stands near (203, 100). The height of 200
    // pixels covers gains from 240 to -240, so 50 pixels upwards add 480 / 4 = 120.
    window.drag({control, {20, 20}}, {0, -50});
    EXPECT_NEAR(band.frequency, 440, 6) << "within the pixel that the dot stands on";
    EXPECT_NEAR(band.gain, 120, 5);
}

TEST_F(EqHandle, TheWheelStepsQOnlyWithAModifierAndADoubleClickStepsTheShape) {
    // A step of 0.4 octaves from Q + 1 = 1 gives 0.32, which truncates to 0; the result 1 shows
    // that a step upwards moves by at least one.
    EXPECT_EQ(GUI_EqControl::steppedQ(0, true), 1);
    EXPECT_EQ(GUI_EqControl::steppedQ(1024, true), 1024);
    EXPECT_EQ(GUI_EqControl::steppedQ(0, false), 0);
    // 64 * 2^0.4 - 1 is 83.4, stored as 83.
    EXPECT_EQ(GUI_EqControl::steppedQ(63, true), int(std::pow(2.0, std::log2(64.0) + 0.4) - 1));
    EXPECT_EQ(GUI_EqControl::steppedQ(-50, true), 1) << "a negative Q counts as 0";

    window.wheel({control, dotCentre()}, 0.5f);
    EXPECT_EQ(band.q, 63) << "without a modifier the wheel scrolls the view";
    window.wheel({control, dotCentre()}, 0.5f, ctrl);
    EXPECT_EQ(band.q, GUI_EqControl::steppedQ(63, true));
    window.wheel({control, dotCentre()}, 0.005f, ctrl);
    EXPECT_EQ(band.q, GUI_EqControl::steppedQ(63, true)) << "too small a turn";

    band.shape = EQ_BAND::Shape::highShelf;
    context.binder.refresh(&band);
    window.doubleClick({control, dotCentre()});
    EXPECT_EQ(band.shape, EQ_BAND::Shape::lowPass);
    window.doubleClick({control, dotCentre()}, rightButton);
    EXPECT_EQ(band.shape, EQ_BAND::Shape::lowPass);
}

TEST_F(EqHandle, BandsOutsideTheirLimitsPlaceTheDotInsideAndStoreOnlyLimitedValues) {
    const struct {
        // Zero and negative frequencies have no usable logarithm, so they must be limited before
        // the dot is placed.
        int16_t frequency, gain, q;
    } cases[] = {{0, 0, -5}, {-300, 32000, 63}, {32000, -32000, 5000}};
    for (const auto& c : cases) {
        band.frequency = c.frequency;
        band.gain = c.gain;
        band.q = c.q;
        context.binder.refresh(&band);
        const auto dot = control.getDot().getBounds();
        EXPECT_GE(dot.getCentreX(), -1);
        EXPECT_LE(dot.getCentreX(), control.getWidth() + 1);
        // The wheel steps only Q, yet the frequency has to come back within its limits as well:
        // the gesture stores the limited band, not Q alone.
        window.wheel(control, 0.5f, ctrl);
        EXPECT_GE(band.frequency, 20);
        EXPECT_LE(band.frequency, 18000);
        EXPECT_GE(band.q, 0);
        EXPECT_LE(band.q, 1024);
    }
}

} // namespace
} // namespace Kivo::test
