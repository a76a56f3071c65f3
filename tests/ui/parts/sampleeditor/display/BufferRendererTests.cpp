// The sample editor's waveform: its view rules, and a zone's handles dragged, a zone made by a
// double-click and one chosen by a click, with the mouse in a window; every edit stays inside the
// zone's audio, however short the zone. A moving playhead repaints only where it was and is. A
// steady tone is drawn as an even band at every zoom and scale.

#include "samples/import/SetEditing.h"
#include "ui/parts/sampleeditor/display/GUI_BufferRenderer.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"
#include "ui/support/DrawnWaveform.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using UserSamples::GUI_BufferRenderer;
using DragMode = GUI_BufferRenderer::DragMode;

constexpr Tone held[] = {{"Held.wav", 441.0, 3.0, 1, false}};
constexpr int fileFrames = 132300;
constexpr int width = 1000, height = 200;

struct BufferRenderer : SampleWidgetTest {
    BufferRenderer() {
        makeSet(held);
        // One zone in known places: 100 frames to a pixel over the first 100000 frames.
        variation().prop.numZones = 1;
        auto& z = zone(0);
        z.start = 10000;
        z.end = 50000;
        z.loopStart = 30000;
        z.crossfade = 2000;
        z.loopOn = z.crossfadeOn = z.power = 1;
        z.fadeCurve = 0;
        settings().prop.currentZone = 0;
        settings().prop.currentAudioFile = -1;
        renderer.fileName = "Held.wav";
        renderer.showZones = renderer.wheelEnabled = true;
        renderer.showSetAudio(*set().getSampleBuffer("Held.wav"));
        window.add(renderer, {0, 0, width, height});
    }

    Spot at(double frame, float y = height / 2.0f) {
        return {renderer, {juce::roundToInt(renderer.frameToX(frame)), juce::roundToInt(y)}};
    }

    GUI_BufferRenderer renderer{context, set()};
};

TEST_F(BufferRenderer, KeepsItsViewWithinTheAudioAndItsLimits) {
    struct Case {
        double start, end;
        double expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {1000, 1005, 0, fileFrames - 1},                 // shorter than 10 frames: refused
        {-500, 4500, 0, 5000},                           // moved to begin at 0
        {130000, 135000, fileFrames - 5000, fileFrames}, // moved back to end at the audio's end
        {0, 1e9, 0, fileFrames - 1},                     // longer than the limit: refused
    };
    for (const auto& [start, end, expectedStart, expectedEnd] : cases) {
        renderer.showSetAudio(*set().getSampleBuffer("Held.wav"));
        renderer.setViewRange(start, end);
        EXPECT_DOUBLE_EQ(renderer.getViewStart(), expectedStart) << start;
        EXPECT_DOUBLE_EQ(renderer.getViewEnd(), expectedEnd) << start;
    }
    // A limit longer than the audio still gives no view past its end.
    renderer.setMaxViewLength(44100.0 * 300.0);
    renderer.setViewRange(0, 300000);
    EXPECT_DOUBLE_EQ(renderer.getViewEnd(), fileFrames);

    renderer.clear();
    renderer.setViewRange(0, 1000);
    EXPECT_DOUBLE_EQ(renderer.getViewEnd(), 0.0);
    EXPECT_FALSE(isBlank(snapshot(renderer))); // its background, and nothing to divide by
}

TEST_F(BufferRenderer, AWheelNotchZoomsAroundTheMouseAndShiftScrolls) {
    renderer.setViewRange(0, 100000);
    const double under = renderer.xToFrame(250);
    window.wheel({renderer, {250, 100}}, 1.0f);
    EXPECT_NEAR(renderer.getViewLength(), 30000, 1.0);
    EXPECT_NEAR(renderer.xToFrame(250), under, 1.0);
    const double start = renderer.getViewStart();
    window.wheel({renderer, {250, 100}}, 0.2f, shift);
    EXPECT_LT(renderer.getViewStart(), start);
}

TEST_F(BufferRenderer, EachHandleDragsItsFieldWithinTheZoneAndItsAudio) {
    struct Case {
        const char* what;
        double grab; ///< frame
        int pixels;  ///< to the right; 100 frames each
        SAMPLE_PRESET expected;
    };
    const auto expect = [](int start, int end, int loopStart, int crossfade) {
        SAMPLE_PRESET z;
        z.start = start, z.end = end, z.loopStart = loopStart, z.crossfade = crossfade;
        return z;
    };
    const Case cases[] = {
        {"end towards the start", 50000, -600, expect(10000, 12048, 11024, 1024)},
        {"end past the audio", 50000, 1000, expect(10000, fileFrames, 30000, 2000)},
        {"start before the audio", 10000, -300, expect(0, 50000, 30000, 2000)},
        {"start past the end", 10000, 600, expect(48976, 50000, 48976, 0)},
        {"loop start before the start", 30000, -300, expect(10000, 50000, 10000, 0)},
        {"crossfade shortened", 28000, 300, expect(10000, 50000, 30000, 10)},
        {"crossfade lengthened", 28000, -100, expect(10000, 50000, 30000, 12000)},
    };
    renderer.setViewRange(0, 100000);
    const auto original = zone(0);
    for (const auto& [what, grab, pixels, expected] : cases) {
        zone(0) = original;
        window.drag(at(grab), {pixels, 0}, shift);
        const auto& z = zone(0);
        EXPECT_EQ(z.start, expected.start) << what;
        EXPECT_EQ(z.end, expected.end) << what;
        EXPECT_EQ(z.loopStart, expected.loopStart) << what;
        EXPECT_EQ(z.crossfade, expected.crossfade) << what;
    }
}

TEST_F(BufferRenderer, AShortZoneAtTheEndOfItsAudioStaysInsideIt) {
    auto& z = zone(0);
    z.start = fileFrames - 700;
    z.end = fileFrames;
    z.loopStart = fileFrames - 400;
    z.crossfade = 300;
    const auto original = z;
    renderer.setViewRange(fileFrames - 2000, fileFrames);
    for (const double grab : {double(original.start), double(original.loopStart)})
        for (const int pixels : {-900, -40, 40, 900}) {
            z = original;
            window.drag(at(grab), {pixels, 0}, shift);
            EXPECT_GE(z.start, 0);
            EXPECT_LE(z.start, z.loopStart);
            EXPECT_LT(z.loopStart, z.end);
            EXPECT_LE(z.end, fileFrames);
            EXPECT_LE(z.crossfade, OSHelpers::Samples::getMaxCrossfade(z, 44100));
        }
}

TEST_F(BufferRenderer, ADragSnapsToAZeroCrossingUnlessShiftIsHeld) {
    renderer.setViewRange(0, 100000);
    window.drag(at(10000), {3, 0});
    const auto* audio = set().getSampleBuffer("Held.wav");
    const float* samples = audio->getReadPointer(0);
    const int snapped = zone(0).start;
    EXPECT_TRUE(std::signbit(samples[snapped - 1]) != std::signbit(samples[snapped]) ||
                std::signbit(samples[snapped]) != std::signbit(samples[snapped + 1]));
    EXPECT_LE(std::abs(snapped - 10300), 128);
}

TEST_F(BufferRenderer, AFadeCurveDraggedFarBendsToItsEnds) {
    renderer.setViewRange(0, 100000);
    // The straight fade-in runs from the bottom at 28000 to the top at 30000 (x 280 to 300).
    for (const auto& [pixels, expected] : {std::pair{4000, 127}, std::pair{-4000, -127}}) {
        zone(0).fadeCurve = 0;
        EXPECT_EQ(renderer.findHandleAt({290.0f, 100.0f}),
                  (GUI_BufferRenderer::Hit{0, DragMode::fadeCurve}));
        window.drag({renderer, {290, 100}}, {0, pixels});
        EXPECT_EQ(zone(0).fadeCurve, expected);
    }
}

TEST_F(BufferRenderer, TheLoopStartWinsOverTheZoneStartCloseBy) {
    zone(0).loopStart = 10500;
    zone(0).crossfadeOn = 0;
    renderer.setViewRange(0, 100000);
    EXPECT_EQ(renderer.findHandleAt({float(renderer.frameToX(10200)), 50.0f}).kind,
              DragMode::loopStart);
    EXPECT_EQ(renderer.findHandleAt({float(renderer.frameToX(9500)), 50.0f}).kind, DragMode::start);
}

TEST_F(BufferRenderer, ADoubleClickMakesAZoneOnlyWhereItHasFrames) {
    settings().importOptions.loop = 0;          // no loop finder to move the new zone's end
    renderer.setViewRange(0, 80000);            // 80 frames to a pixel
    window.doubleClick({renderer, {750, 100}}); // frame 60000, no zone to its right
    ASSERT_EQ(variation().prop.numZones, 2);
    const auto made = std::ranges::find(variation().usedZones(), 60000, &SAMPLE_PRESET::start);
    ASSERT_NE(made, variation().usedZones().end());
    EXPECT_EQ(made->end, 74000); // 70 % of the frames left in view
    EXPECT_EQ(settings().prop.currentZone, made - variation().usedZones().begin());
    EXPECT_TRUE(set().getFile().existsAsFile());

    window.doubleClick({renderer, {300, 100}}); // inside the first zone
    EXPECT_EQ(variation().prop.numZones, 2);

    // Just before the new zone's start, less than a frame is left for another.
    renderer.setViewRange(59990, 60000);
    window.doubleClick({renderer, {999, 100}});
    EXPECT_EQ(variation().prop.numZones, 2);
}

TEST_F(BufferRenderer, AClickSelectsTheZoneUnderItUnlessAnAudioFileIsSelected) {
    renderer.setViewRange(0, 100000);
    variation().prop.numZones = 2;
    zone(1) = zone(0);
    zone(1).start = 60000, zone(1).end = 80000, zone(1).loopStart = 70000;
    window.click({renderer, {700, 100}});
    EXPECT_EQ(settings().prop.currentZone, 1);
    settings().prop.currentAudioFile = 0;
    window.click({renderer, {200, 100}});
    EXPECT_EQ(settings().prop.currentZone, 1);
    window.drag({renderer, {200, 100}}, {-100, 0}); // pans instead
    EXPECT_NEAR(renderer.getViewStart(), 10000, 100);
}

TEST_F(BufferRenderer, AMovingPlayheadRepaintsOnlyTheColumnsItLeavesAndEnters) {
    renderer.setMarkers({20000});
    window.repaints.clear();
    renderer.setMarkers({25000, 40000});
    juce::RectangleList<int> painted;
    for (const auto& area : window.repaints)
        painted.add(area);
    for (const double frame : {20000.0, 25000.0, 40000.0})
        EXPECT_TRUE(painted.containsPoint(at(frame).position)) << frame;
    EXPECT_FALSE(painted.containsPoint(at(30000).position)) << "a column that no playhead crosses";
    EXPECT_LE(painted.getBounds().getHeight(), height);
    int paintedWidth = 0;
    for (const auto& area : painted)
        paintedWidth += area.getWidth();
    EXPECT_LE(paintedWidth, 3 * 4);
}

TEST_F(BufferRenderer, ASteadyToneReachesItsPeaksInEveryCycleAtEveryZoomAndScale) {
    // Lines (up to 15 frames a pixel) and bars alike; with bars, wherever a cycle is narrower than
    // five pixels, in every column: a tone that holds its level must not look as if it trembled.
    constexpr int wide = 600, high = 120;
    constexpr float amplitude = 0.8f;
    GUI_BufferRenderer plain{context, set()};
    window.add(plain, {0, 0, wide, high});
    for (const double hertz : {80.0, 300.0, 1000.0}) {
        plain.setBuffer(steadySine(hertz, amplitude, 441000));
        for (const double framesPerPixel :
             {4.0, 15.0, 20.0, 30.0, 44.1, 60.0, 100.0, 150.0, 700.0}) {
            plain.setViewRange(0.0, framesPerPixel * wide);
            for (const float scale : {1.0f, 2.0f}) {
                const auto image = snapshot(plain, scale);
                const auto columns = drawnColumns(image, image.getBounds(), plain.waveformColour,
                                                  plain.backgroundColour);
                const float centre = scale * high / 2.0f;
                const int peak = juce::roundToInt(centre - scale * amplitude * high / 2.0f);
                const int trough = juce::roundToInt(centre + scale * amplitude * high / 2.0f);
                const double cycle = scale * 44100.0 / hertz / framesPerPixel;
                const bool bars = framesPerPixel > 15.0;
                const auto misses =
                    columnsShortOfPeaks(columns, cycle, peak, trough, juce::roundToInt(2 * scale),
                                        bars ? 5.0 * scale : 0.0);
                EXPECT_THAT(misses, testing::IsEmpty())
                    << hertz << " Hz at " << framesPerPixel << " frames a pixel, scale " << scale
                    << ": " << misses.size() << " columns short, the first at "
                    << (misses.empty() ? 0 : misses[0]);
            }
        }
    }
}

} // namespace
} // namespace Kivo::test
