// The magnified start and loop views: what their panes show, their drags of the zone's start, end
// and loop start within the zone and its audio, and their wheels.

#include "samples/import/SetEditing.h"
#include "ui/parts/sampleeditor/display/GUI_ExcerptView.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"

namespace Kivo::test {
namespace {

using UserSamples::GUI_ExcerptView;

constexpr Tone stereo[] = {{"Stereo.wav", 220.0, 2.0, 2, false}};
constexpr Tone mono[] = {{"Mono.wav", 220.0, 2.0, 1, false}};
// Two seconds at 44100 Hz, the length of both tones above; a drag of the zone's end stops here.
constexpr int fileFrames = 88200;

struct ExcerptView : SampleWidgetTest {
    // Rewrites the zone in memory after makeSet, so both views need the explicit update() calls at
    // the end. The points lie far enough apart, and far enough from the file's edges, that each
    // drag limit can be reached on its own.
    void open(std::span<const Tone> tones) {
        makeSet(tones);
        variation().prop.numZones = 1;
        auto& z = zone(0);
        z.start = 10000, z.end = 50000, z.loopStart = 30000, z.crossfade = 2000;
        z.loopOn = z.crossfadeOn = 1;
        settings().prop.currentZone = 0;
        settings().prop.currentAudioFile = -1;
        window.add(start, {0, 0, 300, 100});
        window.add(loop, {0, 200, 600, 100});
        start.update();
        loop.update();
    }

    GUI_ExcerptView start{GUI_ExcerptView::Kind::start, context, set()};
    GUI_ExcerptView loop{GUI_ExcerptView::Kind::loop, context, set()};
};

TEST_F(ExcerptView, ShowsTheZoneStartAndTheLoopSeamOfEachChannel) {
    open(stereo);
    const auto* audio = set().getSampleBuffer("Stereo.wav");
    EXPECT_EQ(start.pane(0).getTotalLength(), 1000);
    EXPECT_EQ(start.pane(1).getTotalLength(), 1000);
    // Four panes: two channels on each of the two sides of the seam.
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_EQ(loop.pane(pane).getTotalLength(), 1000) << pane;
    juce::ignoreUnused(audio);

    set().clear();
    open(mono);
    EXPECT_EQ(start.pane(1).getTotalLength(), 0); // no second channel
    // Writing the field alone does not redraw the panes; the update() that follows empties them.
    zone(0).loopOn = 0;
    loop.update();
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_EQ(loop.pane(pane).getTotalLength(), 0) << pane;
}

// Pixels become frames at 1000 / 300, with the sign turned: 90 pixels right is 300 frames earlier,
// so 10000 becomes 9700. The drags of thousands of pixels overshoot on purpose to hit a limit. The
// loop keeps at least 1024 frames: the end stops at 30000 + 1024 = 31024, the loop start at 50000
// - 1024 = 48976.
TEST_F(ExcerptView, DragsMoveTheirPointOnlyAsFarAsTheZoneAndItsAudioAllow) {
    open(mono);
    struct Case {
        const char* what;
        GUI_ExcerptView* view;
        // In the loop view, x = 150 takes hold of the end and x = 450 of the loop start.
        juce::Point<int> grab;
        int pixels;
        int SAMPLE_PRESET::* field;
        int expected;
    };
    // 1000 frames over 300 and 300 pixels: a drag to the right brings earlier frames into view.
    const Case cases[] = {
        {"start earlier", &start, {150, 50}, 90, &SAMPLE_PRESET::start, 9700},
        {"start before the file", &start, {150, 50}, 9000, &SAMPLE_PRESET::start, 0},
        {"start past the loop", &start, {150, 50}, -9000, &SAMPLE_PRESET::start, 30000},
        {"end towards the loop", &loop, {150, 50}, 9000, &SAMPLE_PRESET::end, 31024},
        {"end past the file", &loop, {150, 50}, -20000, &SAMPLE_PRESET::end, fileFrames},
        {"loop start before the start", &loop, {450, 50}, 9000, &SAMPLE_PRESET::loopStart, 10000},
        {"loop start past the end", &loop, {450, 50}, -9000, &SAMPLE_PRESET::loopStart, 48976},
    };
    const auto original = zone(0);
    for (const auto& [what, view, grab, pixels, field, expected] : cases) {
        // Each drag writes the zone, so every case starts again from the same points.
        zone(0) = original;
        window.drag({*view, grab}, {pixels, 0});
        EXPECT_EQ(zone(0).*field, expected) << what;
        // A drag can leave less room for the fade than the 2000 frames set in open(), so the
        // crossfade has to shrink with it.
        EXPECT_LE(zone(0).crossfade, OSHelpers::Samples::getMaxCrossfade(zone(0), 44100)) << what;
        EXPECT_LT(zone(0).loopStart, zone(0).end) << what;
    }
}

TEST_F(ExcerptView, TheWheelSetsTheLengthAndCtrlTheMagnification) {
    open(mono);
    auto& prop = settings().prop;
    prop.startViewLength = 100.0f;
    window.wheel(start, -1.0f);
    EXPECT_FLOAT_EQ(prop.startViewLength, 170.0f);
    // A notch multiplies by 1.7, so 170 passes 1000 at the fourth of these and the rest must stay
    // at the limit.
    for (int i = 0; i < 10; ++i)
        window.wheel(start, -1.0f);
    EXPECT_FLOAT_EQ(prop.startViewLength, 1000.0f);
    for (int i = 0; i < 10; ++i)
        window.wheel(start, 1.0f);
    EXPECT_FLOAT_EQ(prop.startViewLength, 10.0f);

    window.wheel(loop, 1.0f, ctrl);
    EXPECT_FLOAT_EQ(prop.loopViewGain, 1.7f);
    // From 1.7, seven more notches would give about 69.8, so the gain is held at 50.
    for (int i = 0; i < 20; ++i)
        window.wheel(loop, 1.0f, ctrl);
    EXPECT_FLOAT_EQ(prop.loopViewGain, 50.0f);
    // The wheel changes the setting at once but the panes only later, so messages must run before
    // the length is read.
    pumpMessages();
    EXPECT_EQ(start.pane(0).getTotalLength(), 10); // rebuilt on the next turn
}

} // namespace
} // namespace Kivo::test
