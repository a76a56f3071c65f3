// The sample display: what it shows for the selection, the view it keeps in the set, the zone that
// a view selects, the overview frame's edges, middle and wheel, and the playheads and follow mode
// while the oscillator that plays the set sounds a note, also in the blocks after an edit.

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "engine/edits/SampleUpdateTask.h"
#include "ui/parts/sampleeditor/display/GUI_SampleDisplay.h"
#include "ui/parts/sampleeditor/display/PlayingZones.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::test {
namespace {

using UserSamples::GUI_SampleDisplay;

constexpr Tone shortTone[] = {{"Tone.wav", 440.0, 1.0, 1, false}};
constexpr Tone longTone[] = {{"Tone.wav", 440.0, 2.0, 1, false}};
constexpr Tone drums[] = {{"Drums.wav", 0.0, 2.0, 1, true}};
constexpr Tone twoFiles[] = {{"Low.wav", 110.0, 2.0, 1, false}, {"High.wav", 880.0, 2.0, 2, false}};
constexpr Tone threeFiles[] = {{"Low.wav", 110.0, 2.0, 1, false},
                               {"Mid.wav", 440.0, 2.0, 1, false},
                               {"High.wav", 880.0, 2.0, 1, false}};

struct SampleDisplay : SampleWidgetTest {
    SampleDisplay() { window.add(display, {0, 0, 1000, 500}); }

    void show() {
        display.triggerUpdates();
        deliverPosted();
    }
    void layOut() {
        // As the page's document places them.
        display.getOverview().setBounds(3, 3, 994, 45);
        display.getFrame().setBounds(0, 0, 1000, 51);
        display.getHeaders().setBounds(3, 51, 994, 24);
        display.getWaveform().setBounds(3, 75, 994, 333);
    }

    /// The first layer's first oscillator plays the saved set, which is bound to it.
    void playInFirstSlot(const juce::String& name) {
        auto& os = engine();
        OSHelpers::OSC::setOscillatorMembership(os, 0, 0, true);
        OSHelpers::OSC::setOscillatorType(os, 0, int(OscillatorType::sample));
        os.loadOscillatorSample(0, "User Samples/" + name);
        os.update();
        set().setSelection(&os, 0, 0);
    }

    GUI_SampleDisplay display{context, set()};
};

TEST_F(SampleDisplay, ShowsTheSelectionAndNewAudioUnderAnOldName) {
    makeSet(shortTone, "First");
    show();
    EXPECT_EQ(display.getWaveform().getTotalLength(), 44100);
    EXPECT_EQ(display.getOverview().getTotalLength(), 44100);

    makeSet(longTone, "Second"); // a file of the same name, twice as long
    show();
    EXPECT_EQ(display.getWaveform().getTotalLength(), 88200);

    settings().prop.currentAudioFile = 5; // past the folder's files
    show();
    EXPECT_EQ(display.getWaveform().getTotalLength(), 0);
    EXPECT_EQ(display.getOverview().getTotalLength(), 0);
}

TEST_F(SampleDisplay, KeepsItsViewInTheSetAndSelectsTheZoneThatItMostlyShows) {
    makeSet(drums, "Drums", false);
    ASSERT_GE(variation().prop.numZones, 2);
    layOut();
    show();
    auto& waveform = display.getWaveform();
    EXPECT_EQ(waveform.getViewEnd(), 88199); // the default stored view leaves the whole file
    const auto& second = zone(1);
    waveform.setViewRange(second.start, second.end);
    ASSERT_TRUE(pumpUntil([&] { return settings().prop.viewEnd == second.end; }));
    EXPECT_EQ(settings().prop.currentZone, 1);
    EXPECT_DOUBLE_EQ(settings().prop.viewStart, second.start);
    EXPECT_DOUBLE_EQ(settings().prop.viewEnd, second.end);

    // The stored view comes back when the set is shown again.
    waveform.setViewRange(0, 88199);
    settings().prop.viewStart = second.start;
    settings().prop.viewEnd = second.end;
    context.getDirectMemory().refresh(&settings().prop.viewEnd);
    EXPECT_DOUBLE_EQ(waveform.getViewStart(), second.start);
}

// A selection that leaves the view as it was is no view change: a small zone clicked beside one
// that fills most of the view stays selected. The click comes at once, before the view that the
// file brought is kept a moment later, as on a busy machine: a zone chosen meanwhile stays chosen.
TEST_F(SampleDisplay, AZoneClickedBesideOneThatFillsTheViewStaysSelected) {
    makeSet(longTone, "Tone", false);
    variation().zones[1] = zone(0);
    variation().prop.numZones = 2;
    zone(0).start = 3000, zone(0).end = 13000;
    zone(1).start = 18000, zone(1).end = 88000;
    settings().prop.currentZone = 1;
    layOut();
    show();
    auto& waveform = display.getWaveform();
    ASSERT_EQ(waveform.getViewEnd(), 88199);
    ASSERT_EQ(settings().prop.currentZone, 1);
    window.click({waveform, {juce::roundToInt(waveform.frameToX(8000)), 100}});
    ASSERT_EQ(settings().prop.currentZone, 0);
    pumpMessages(300);
    EXPECT_EQ(settings().prop.currentZone, 0);
    // A view that the big zone mostly fills still selects it.
    waveform.setViewRange(20000, 80000);
    ASSERT_TRUE(pumpUntil([&] { return settings().prop.viewEnd == 80000; }));
    EXPECT_EQ(settings().prop.currentZone, 1);
}

TEST_F(SampleDisplay, TheOverviewFrameMovesAndSizesTheView) {
    makeSet(longTone, "Frame");
    layOut();
    show();
    auto& waveform = display.getWaveform();
    auto& frame = display.getFrame();
    waveform.setViewRange(22050, 44100);
    const auto area = frame.getViewArea();
    window.drag({frame, {int(area.getCentreX()), 25}}, {100, 0});
    EXPECT_NEAR(waveform.getViewStart() - 22050, 100 * 88200.0 / 996, 100);
    EXPECT_NEAR(waveform.getViewEnd() - waveform.getViewStart(), 22050, 1);

    const double end = waveform.getViewEnd();
    window.drag({frame, {int(frame.getViewArea().getX()) + 2, 25}}, {-50, 0});
    EXPECT_NEAR(waveform.getViewEnd(), end, 1);
    EXPECT_LT(waveform.getViewStart(), 22050 + 100 * 88200.0 / 996);

    // A press outside the view centres it there.
    window.click({frame, {700, 25}});
    EXPECT_NEAR((waveform.getViewStart() + waveform.getViewEnd()) / 2, 88200.0 * 698 / 996, 200);

    const double length = waveform.getViewLength();
    window.wheel({frame, {20, 25}}, 1.0f); // outside the view
    EXPECT_DOUBLE_EQ(waveform.getViewLength(), length);
    window.wheel({frame, {int(frame.getViewArea().getCentreX()), 25}}, 1.0f);
    EXPECT_LT(waveform.getViewLength(), length);
}

TEST_F(SampleDisplay, DrawsThePlayheadsAndFollowsTheZoneBeingPlayed) {
    makeSet(twoFiles, "Two");
    ASSERT_EQ(variation().prop.numZones, 2);
    playInFirstSlot("Two");
    layOut();

    const int played = zone(0).path == "High.wav" ? 0 : 1;
    settings().prop.currentZone = uint16_t(1 - played);
    settings().prop.follow = 1;
    show();
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, zone(played).rootKey, uint8_t{100}), 0);
    playStereo(*processor, 0.2, note);
    ASSERT_FALSE(UserSamples::getPlayingZones(set()).empty());

    // The display keeps a view in the set a moment after it changes; one that falls due as the
    // display follows the note, before the other file shows, is the old file's view and selects
    // nothing, as a busy machine may have it.
    constexpr int viewKeptAfterMs = 100;
    display.getWaveform().setViewRange(0, 44100);
    juce::Thread::sleep(2 * viewKeptAfterMs);
    display.updatePlayback(); // follows the note to the other file
    EXPECT_EQ(settings().prop.currentZone, played);
    show();
    EXPECT_EQ(display.getWaveform().fileName, "High.wav");
    playStereo(*processor, 0.05);
    display.updatePlayback();
    ASSERT_EQ(display.getWaveform().getMarkers().size(), 1);
    EXPECT_GT(display.getWaveform().getMarkers()[0], zone(played).start);
    EXPECT_EQ(display.getOverview().getMarkers(), display.getWaveform().getMarkers());
}

TEST_F(SampleDisplay, ThePlayheadNamesTheZoneThatSoundsWhileAnEditWaitsAndAfterItIsSwappedIn) {
    // Switching the first zone off or on renumbers the zones of what the slot is to play; the
    // note goes on in the middle zone of what it plays until the edit is swapped in.
    for (const bool firstOnAtStart : {true, false}) {
        SCOPED_TRACE(firstOnAtStart ? "switched off" : "switched on");
        makeSet(threeFiles, "Three");
        ASSERT_EQ(variation().prop.numZones, 3);
        ASSERT_EQ(zone(1).path.toString(), "Mid.wav");
        zone(0).power = firstOnAtStart ? 1 : 0;
        ASSERT_TRUE(set().saveFile());
        auto& os = engine();
        playInFirstSlot("Three");

        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, zone(1).rootKey, uint8_t{100}), 0);
        playStereo(*processor, 0.2, note);
        const auto namesTheMiddleZone = [&] {
            const auto playing = UserSamples::getPlayingZones(set());
            return !playing.empty() && std::ranges::all_of(playing, [](const auto& named) {
                return named.variation == 0 && named.zone == 1;
            });
        };
        EXPECT_TRUE(namesTheMiddleZone());

        zone(0).power = firstOnAtStart ? 0 : 1; // as the header's switch writes it
        for (int block = 0; block < 5; ++block) {
            playStereo(*processor, 0.01);
            EXPECT_TRUE(namesTheMiddleZone()) << "block " << block;
        }
        OSHelpers::Samples::updateEngineSample(os, 0);
        for (int block = 0; block < 8 && !os.getLiveReadout(); ++block) {
            playStereo(*processor, 0.01);
            os.runMessageTaskSteps();
        }
        playStereo(*processor, 0.01);
        EXPECT_TRUE(namesTheMiddleZone()) << "after the swap";
        os.reset(true);
    }
}

} // namespace
} // namespace Kivo::test
