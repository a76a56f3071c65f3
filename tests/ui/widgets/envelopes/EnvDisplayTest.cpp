// The modifier cards' envelope readout: its time axis, its labels, where a voice's mark stands in
// each stage, and what it makes of records that are not finite or not there.

#include "ui/graphics/Colours.h"
#include "ui/widgets/envelopes/GUI_EnvDisplay.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(EnvDisplay, ShowsTheLongestEnvelopeAndAQuarterSecondWithinItsLimits) {
    GUI_EnvDisplay display(GUI_EnvDisplay::ampCard, Colour::text, Colour::text, Corner::widget, 7);
    const struct {
        float longest, expected;
    } cases[] = {
        {0.0f, 1.0f / 60}, {-5.0f, 1.0f / 60}, {0.5f, 0.5f + 1.0f / 60},
        {10.0f, 3.0f},     {NAN, 3.0f},        {INFINITY, 3.0f},
    };
    for (const auto& c : cases) {
        display.setTimeScale(c.longest);
        EXPECT_NEAR(display.getTimeScale(), c.expected, 1e-6) << c.longest;
    }
}

TEST(EnvDisplay, LabelsSecondsWholeWhenAStepIsASecondElseTenthsOrMilliseconds) {
    // A step of a second or more drops the fraction, so 3.7 becomes "3s". With smaller steps the
    // span decides: 2 seconds gives rounded tenths, while 0.99 is still labelled in milliseconds.
    const struct {
        float seconds, step, span;
        const char* expected;
    } cases[] = {
        {3.7f, 1.2f, 15.0f, "3s"},
        {0.05f, 0.06f, 0.25f, "50ms"},
        {0.75f, 0.5f, 2.0f, "0.8s"},
        {0.2f, 0.2f, 0.99f, "200ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUI_EnvDisplay::labelOf(c.seconds, c.step, c.span), c.expected) << c.seconds;
}

TEST(EnvDisplay, MarksAVoiceWhereItsStageHasBroughtItAndDimsRowsByTheirCount) {
    // Attack 0.2, decay 0.3, sustain level 0.5 and release 0.4. Halfway through the decay is 0.2 +
    // 0.15 = 0.35, and halfway through the release 0.5 + 0.2 = 0.7. The segment has no hold, so a
    // holding voice waits at the attack's end, and a NaN progress counts as 0.
    const GUI_EnvDisplay::Segment segment{true, 0.2f, 0.3f, 0.5f, 0.4f};
    using Stage = DahdsrStage;
    const struct {
        Stage stage;
        float progress, expected;
    } cases[] = {
        {Stage::attack, 0.5f, 0.1f},  {Stage::decay, 0.5f, 0.35f}, {Stage::sustain, 0.7f, 0.5f},
        {Stage::release, 0.5f, 0.7f}, {Stage::idle, 1.0f, 0.9f},   {Stage::attack, NAN, 0.0f},
        {Stage::delay, 0.5f, 0.0f},   {Stage::hold, 0.5f, 0.2f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GUI_EnvDisplay::elapsedOf(segment, c.stage, c.progress), c.expected, 1e-6)
            << int(c.stage);

    GUI_EnvDisplay display(GUI_EnvDisplay::filterCard, Colour::text, Colour::text, Corner::widget,
                           7);
    // An eighth is taken off for each count from 0 to 4: 1 gives 0.875 and 4 gives 0.5. Counts
    // outside that range are clamped to it.
    for (auto [count, alpha] :
         {std::pair{0, 1.0f}, {1, 0.875f}, {4, 0.5f}, {9, 0.5f}, {-3, 1.0f}}) {
        display.setRowDimming(count, count);
        EXPECT_FLOAT_EQ(display.getRowAlpha(0), alpha);
        EXPECT_FLOAT_EQ(display.getRowAlpha(1), alpha);
    }
}

TEST(EnvDisplay, DrawsTheMarkAtTheVoicesPlaceAndIgnoresRecordsThatAreNotThere) {
    GUI_EnvDisplay display(GUI_EnvDisplay::ampCard, 0x7000001, 0x7000001, Corner::square, 0);
    display.setColour(Colour::display, juce::Colours::black);
    // Hides the labels, so that a bright pixel can only come from the curve or a mark.
    display.setColour(Colour::text, juce::Colours::transparentBlack);
    display.setColour(0x7000001, juce::Colours::white);
    display.setBounds(0, 0, 302, 102);
    // A layer in sustain: one second of attack and one of decay, the span two seconds wide.
    display.setSegment(3, true, 1.0f / 15, 1.0f / 15, 0.0f, 0.0f);
    display.setSegment(40, true, 1, 1, 1, 1); // no such record
    display.setSegment(-1, true, 1, 1, 1, 1);
    // Non-finite and negative numbers are stored as 0 rather than rejected, and the record stays
    // switched on.
    display.setSegment(5, true, NAN, INFINITY, -1.0f, NAN);
    EXPECT_EQ(display.getSegment(5), (GUI_EnvDisplay::Segment{true, 0, 0, 0, 0}));
    display.setSegment(5, false, 0, 0, 0, 0);
    // setTimeScale adds 1/60 itself; taking it off beforehand leaves a span of exactly 2/15, two
    // seconds.
    display.setTimeScale(2.0f / 15 - 1.0f / 60);
    display.setVoices({{.record = 3, .stage = DahdsrStage::sustain, .left = 1, .right = 0},
                       {.record = 7, .stage = DahdsrStage::sustain, .left = 1, .right = 1},
                       {.record = 99, .stage = DahdsrStage::attack, .left = 1, .right = 1}});
    const auto image = display.createComponentSnapshot(display.getLocalBounds(), false, 1.0f);
    const auto plot = display.getPlot();
    // Half a pixel is taken off to get from a position to the index of the pixel column around it.
    const int markX = juce::roundToInt(display.xOf(plot, 2.0f / 15) - 0.5f);
    // A quarter of the way down, well clear of the curve, which a sustain of 0 keeps at the bottom
    // here.
    const int y = int(plot.y + plot.height * 0.25f);
    EXPECT_GT(image.getPixelAt(markX, y).getBrightness(), 0.5f) << "the mark at the decay's end";
    EXPECT_LT(image.getPixelAt(markX - 30, y).getBrightness(), 0.1f)
        << "no other voice is marked, and the curve lies on the bottom line";
}

} // namespace
} // namespace Kivo::test
