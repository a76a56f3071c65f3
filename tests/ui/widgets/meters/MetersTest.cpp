/*
 * Checks the level meters and the progress bar by the values they report and by pixels of their
 * snapshots. Tests that depend on how fast a meter falls replace its clock with fakeClock(), so
 * time passes only when they add to fakeTime. A new level or a call of decay() then makes the
 * meter catch up with that time. Bars that store their value in fractions of a pixel need a size
 * first, which is why setSize() comes before the levels that count.
 */
#include "ui/support/TestWindow.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/meters/GUI_LEDMeter.h"
#include "ui/widgets/meters/GUI_LoadProgress.h"
#include "ui/widgets/meters/LevelBars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

/// Seconds that a test moves on by hand.
double fakeTime = 1000.0;
// Reads the shared fakeTime, so one step forward reaches each meter that uses this clock.
double fakeClock() {
    return fakeTime;
}

// Also sets the time back, so that a test does not depend on how far an earlier one moved it. Call
// it before the first level is set.
template <typename Meter>
void useFakeClock(Meter& meter) {
    fakeTime = 1000.0;
    meter.clock = fakeClock;
}

// With v = 1 + dB / 60 the bar shows (v + v^2) / 2. A gain of 0.0316228 is -30 dB, so v = 0.5 and
// the bar shows (0.5 + 0.25) / 2 = 0.375. Gains above 1 stay at the full bar; zero, negative and
// NaN gains show nothing.
TEST(DecibelBar, ShowsGainsOnAShapedDecibelScale) {
    const struct {
        float gain, shown;
    } cases[] = {
        {1.0f, 1.0f},  {2.0f, 1.0f},         {0.001f, 0.0f}, {0.0f, 0.0f},
        {-1.0f, 0.0f}, {0.0316228f, 0.375f}, {NAN, 0.0f},
    };
    for (const auto [gain, shown] : cases) {
        // A new bar for each case, since a lower gain after a higher one would show the falling
        // value instead.
        GUI_DecibelBar bar;
        useFakeClock(bar);
        bar.setSize(100, 6);
        bar.setLevel(gain);
        // The tolerance is a sixteenth of a pixel on a bar 100 wide.
        EXPECT_NEAR(bar.getValue(), shown, 1.0f / 1600) << gain;
    }
}

TEST(DecibelBar, FallsOverTheWholeBarInTheFallTimeAndHoldsItsPeakFirst) {
    GUI_DecibelBar bar;
    useFakeClock(bar);
    bar.setSize(100, 6);
    bar.setLevel(1.0f);
    // Ten steps of 0.1 s make up the one second in which the full bar empties. The peak is not
    // checked at the tenth step, because its hold ends just there.
    for (int step = 1; step <= 10; ++step) {
        fakeTime += 0.1;
        bar.decay();
        EXPECT_NEAR(bar.getValue(), 1.0f - 0.1f * float(step), 0.002f) << step;
        if (step < 10)
            EXPECT_EQ(bar.getPeak(), 1.0f) << "the peak line holds for a second";
    }
    EXPECT_EQ(bar.getValue(), 0.0f);
    for (int step = 1; step <= 5; ++step) {
        fakeTime += 0.1;
        bar.decay();
    }
    // Half a second after the hold the peak has lost about half the bar. The tolerance is a little
    // more than one step of 0.1, as the sum of the tenths may put the end of the hold one step
    // earlier or later.
    EXPECT_NEAR(bar.getPeak(), 0.5f, 0.11f) << "then falls at the bar's speed";

    // A louder sample raises the bar at once.
    bar.setLevel(0.0316228f);
    EXPECT_NEAR(bar.getValue(), 0.375f, 0.001f);
}

TEST(LevelMeter, DrawsARoundBarInTheTextColourWithAFaintTrackAlsoWhenDisabled) {
    SkinnedWindow skin;
    GUI_LevelMeter meter;
    skin.add(meter, {10, 10, 100, 10});
    const auto text = meter.findColour(Colour::text);
    // Half of 100 pixels is filled, so x = 25 lies in the bar and x = 75 in the track.
    meter.setProportion(0.5f);
    auto image = snapshot(meter);
    EXPECT_EQ(image.getPixelAt(25, 5), text);
    EXPECT_NEAR(image.getPixelAt(75, 5).getFloatAlpha(), 0.1f, 0.01f) << "the track";
    EXPECT_TRUE(image.getPixelAt(0, 0).isTransparent()) << "round ends";

    // The level is still 0.5, yet both places now show only the track.
    meter.setEnabled(false);
    image = snapshot(meter);
    for (const int x : {25, 75})
        EXPECT_NEAR(image.getPixelAt(x, 5).getFloatAlpha(), 0.1f, 0.01f) << x;
}

TEST(IndicatorBar, WaitsForItsSizeAndDrawsFilledAndUnfilledParts) {
    GUI_IndicatorBar bar;
    bar.setProportion(0.5f);
    EXPECT_EQ(bar.getValue(), 0.0f) << "no size yet";

    bar.setColour(GUI_IndicatorBar::filledColourId, juce::Colours::red);
    bar.setColour(GUI_IndicatorBar::unfilledColourId, juce::Colours::blue);
    bar.setSize(100, 10);
    // Set again, because the value given before the bar had a size was not kept.
    bar.setProportion(0.5f);
    auto image = snapshot(bar);
    EXPECT_EQ(image.getPixelAt(25, 5), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(75, 5), juce::Colours::blue);

    bar.setColour(GUI_IndicatorBar::unfilledColourId, juce::Colours::transparentBlack);
    bar.verticalBar = true;
    bar.setSize(10, 100);
    // A quarter of 100 pixels fills y = 75 to 99. The peak of 0.5 stays behind as a line at y =
    // 50, with the unfilled colour made transparent so that y = 60 between them shows nothing.
    bar.setProportion(0.25f);
    image = snapshot(bar);
    EXPECT_EQ(image.getPixelAt(5, 90), juce::Colours::red) << "fills from the bottom";
    EXPECT_TRUE(image.getPixelAt(5, 60).isTransparent());
    EXPECT_EQ(image.getPixelAt(5, 50), juce::Colours::red) << "the peak line of the 0.5 before";

    bar.setEnabled(false);
    bar.setColour(GUI_IndicatorBar::disabledColourId, juce::Colours::green);
    // y = 10 lies above both the fill and the peak line, so the disabled colour covers the
    // unfilled part too.
    EXPECT_EQ(snapshot(bar).getPixelAt(5, 10), juce::Colours::green);
}

TEST(LoadProgress, KeepsASixteenthOfAPixelClampsAndWaitsForItsSize) {
    GUI_LoadProgress bar;
    bar.setProgress(0.5f);
    EXPECT_EQ(bar.getProgress(), 0.0f) << "no size yet";

    // 100 pixels give 1600 steps: 1/3 is 533.3 of them and is kept as 533 / 1600, and 0.50001
    // falls back to step 800.
    bar.setSize(100, 4);
    const struct {
        float given, kept;
    } cases[] = {
        {0.5f, 0.5f},  {0.50001f, 0.5f}, {0.25f, 0.25f}, {1.0f / 3.0f, 533.0f / 1600.0f},
        {-0.5f, 0.0f}, {1.5f, 1.0f},     {NAN, 0.0f},
    };
    // One bar takes all cases in turn, so a lower progress must show at once, without a fall.
    for (const auto [given, kept] : cases) {
        bar.setProgress(given);
        EXPECT_FLOAT_EQ(bar.getProgress(), kept) << given;
    }
}

TEST(LoadProgress, FillsItsShareInTheTextColourWithinTheParentsRoundedCorners) {
    SkinnedWindow skin;
    juce::Component panel;
    skin.add(panel, {10, 10, 200, 60});
    GUI_LoadProgress bar;
    panel.addAndMakeVisible(bar);
    // The bar covers the panel's lowest four rows. Its pixel (0, 3) is the panel's bottom left
    // corner and belongs to the filled half, so only the rounding can leave it transparent.
    bar.setBounds(0, 56, 200, 4);
    bar.setProgress(0.5f);

    const auto image = snapshot(bar);
    EXPECT_EQ(image.getPixelAt(50, 1), bar.findColour(Colour::text, true));
    EXPECT_TRUE(image.getPixelAt(150, 1).isTransparent()) << "beyond the progress";
    EXPECT_TRUE(image.getPixelAt(0, 3).isTransparent()) << "the parent's rounded corner";
}

TEST(LEDMeter, LightsSegmentsByThePeakLevelOfASine) {
    // Segments = 14 (v + v^2) / 2, v = 1 + dB / 60, for the peak of a sine of that amplitude.
    const struct {
        float amplitude;
        int segments;
    } cases[] = {{1.0f, 14}, {0.5f, 12}, {0.1f, 8}, {0.01f, 3}, {0.001f, 0}, {4.0f, 14}, {NAN, 0}};
    // The count is rounded to the nearest segment: 0.5 is -6.02 dB and gives 11.96, so 12; 0.01 is
    // -40 dB and gives 3.11, so 3.
    for (const auto [amplitude, segments] : cases) {
        GUI_LEDMeter meter;
        useFakeClock(meter);
        float peak = 0.0f;
        // 441 samples are one full period of 100 Hz at 44100 Hz, so the loop passes the crest.
        for (int n = 0; n < 441; ++n)
            peak = std::max(peak, amplitude *
                                      std::sin(2.0f * 3.14159265f * 100.0f * float(n) / 44100.0f));
        // std::max keeps its first argument when the second is NaN, so the loop would leave a peak
        // of 0. NaN is therefore passed on directly.
        meter.setLevels(std::isnan(amplitude) ? amplitude : peak, 0.0f);
        EXPECT_EQ(meter.getLitSegments(0), segments) << amplitude;
        EXPECT_EQ(meter.getLitSegments(1), 0);
    }
}

TEST(LEDMeter, LightsFourteenSegmentsAndFallsFourteenASecond) {
    GUI_LEDMeter meter;
    useFakeClock(meter);
    meter.setSize(80, 20);
    meter.setLevels(0.5f, 2.0f);
    EXPECT_EQ(meter.getLitSegments(0), 12);
    EXPECT_EQ(meter.getLitSegments(1), 14);

    // Taken before the time moves on. The left row has 12 segments lit, so its 14th shows the
    // unlit colour while the right row's is lit.
    const auto image = snapshot(meter);
    const int lastX = 75; // inside the 14th segment of a row, 73.0 to 77.0
    EXPECT_EQ(image.getPixelAt(lastX, 13), juce::Colour(0xFFFF8546)) << "the right row";
    EXPECT_EQ(image.getPixelAt(lastX, 6), juce::Colour(0xFF262D35)) << "the left row";
    EXPECT_EQ(image.getPixelAt(5, 6), juce::Colour(0xFFACBDD5)) << "its first segment is lit";

    fakeTime += 0.5;
    // Silence does not clear the meter: setLevels() itself applies the fall since the last call,
    // here 14 - 0.5 * 14 = 7.
    meter.setLevels(0.0f, 0.0f);
    EXPECT_EQ(meter.getLitSegments(1), 7);
    fakeTime += 0.5;
    meter.setLevels(0.0f, 0.0f);
    EXPECT_EQ(meter.getLitSegments(0), 0);
    EXPECT_EQ(meter.getLitSegments(1), 0);
}

} // namespace
} // namespace Kivo::test
