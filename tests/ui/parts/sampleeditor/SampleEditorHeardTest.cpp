// Each edit that the sample editor's mouse makes, heard: a handle or a fade curve dragged in the
// waveform, a button, a variation tab or a menu item pressed in the window, while the editor is
// open, reaches the oscillator within the live update's delay, is measured in what a note then
// plays, and is what the saved set holds. Held notes sound on through the edits.

#include "engine/edits/SampleUpdateTask.h"
#include "samples/import/ZoneImport.h"
#include "support/Clicks.h"
#include "support/HeldChord.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/parts/sampleeditor/display/GUI_SampleHeader.h"
#include "ui/parts/sampleeditor/display/PlayingZones.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/MenuClicks.h"

namespace Kivo::test {
namespace {

constexpr int second = 44100;
constexpr int key = 57; ///< the zone's root: its audio at its own pitch

/// A set of one zone over three seconds that change pitch each second: 220, 440, then 330 Hz.
struct HeardControls : SampleEditorTest {
    HeardControls() {
        tone = makeSet("Steps", {{"steps.wav", key}}, 3.0);
        Frames frames;
        for (const double hertz : {220.0, 440.0, 330.0})
            for (const auto frame : toFrames(sine(hertz, 1.0, 0.5)))
                frames.push_back(frame);
        writeAudio(library.userSamples("Steps/steps.wav"), {{frames}});
        engine().loadOscillatorSample(slot, tone);
        open(tone);
    }

    SAMPLE_PRESET& zone() { return settings().variations[0].zones[0]; }
    UserSamples::GUI_BufferRenderer& waveform() { return page()->getDisplay().getWaveform(); }
    /// The header of zone 0.
    UserSamples::GUI_SampleHeader::Header& header() {
        for (auto* shown : page()->getDisplay().getHeaders().getHeaders())
            if (shown->getZone() == 0)
                return *shown;
        throw std::runtime_error("zone 0 has no header");
    }
    int x(int frame) { return juce::roundToInt(waveform().frameToX(frame)); }

    /// The zone as the row wants it, shown whole and heard.
    void prepare(const std::function<void(SAMPLE_PRESET&)>& change) {
        settings().prop.numVariations = 1;
        settings().prop.currentVariation = 0;
        settings().variations[0].prop.numZones = 1;
        auto& z = zone();
        z.start = 0, z.end = 3 * second, z.loopStart = 0, z.crossfade = 0, z.fadeCurve = 0;
        z.loopOn = z.crossfadeOn = 0, z.power = 1, z.rootKey = key, z.keyLow = 0, z.keyHigh = 127;
        change(z);
        auto& prop = settings().prop;
        prop.currentZone = 0, prop.currentAudioFile = -1;
        prop.viewStart = 0.0, prop.viewEnd = 3.0 * second;
        auto& binder = editor->getDirectMemory();
        binder.refreshAll();
        binder.refreshRange(&z, sizeof(z)); // as an edit of the zone: the live update pushes it
        heard();
        ASSERT_TRUE(pumpUntil([&] { return waveform().getTotalLength() == 3 * second; }));
    }
    /// Once the live update has swapped the set in.
    void heard() {
        waitForLiveUpdate();
        engine().reset(true);
    }
    Signal note(double seconds) {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        auto played = playStereo(*processor, seconds, on).left;
        engine().reset(true);
        return played;
    }
    /// What two notes of the key, one after the other, play together: the set's variations take
    /// the voices that they start in turn.
    std::vector<float> twoNotes() {
        juce::MidiBuffer first, next;
        first.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        next.addEvent(juce::MidiMessage::noteOff(1, key), 0);
        next.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 1);
        const auto heardFirst = playStereo(*processor, 1.5, first).left;
        const auto heardNext = playStereo(*processor, 0.5, next).left;
        engine().reset(true);
        std::vector<float> both;
        for (const auto& played : {heardFirst, heardNext}) {
            const auto part = slice(played, 0.1, 0.4);
            both.insert(both.end(), part.begin(), part.end());
        }
        return both;
    }
    /// A point on the drawn fade-in curve of zone 0, halfway along it.
    juce::Point<int> onFadeCurve() {
        const auto& z = zone();
        const int middle = x(z.loopStart - z.crossfade / 2);
        for (int y = 0; y < waveform().getHeight(); ++y)
            if (waveform().findHandleAt({float(middle), float(y)}).kind ==
                UserSamples::GUI_BufferRenderer::DragMode::fadeCurve)
                return {middle, y};
        ADD_FAILURE() << "no fade curve at x " << middle;
        return {middle, 0};
    }
    void drag(int fromFrame, int toFrame) {
        // Shift keeps the dragged frame where the mouse puts it, without the zero-crossing snap.
        window.drag({waveform(), {x(fromFrame) + (fromFrame == 0 ? 2 : -1), 100}},
                    {x(toFrame) - x(fromFrame), 0}, shift);
    }

    juce::String tone;
};

TEST_F(HeardControls, EveryMouseEditIsHeardAndSaved) {
    const auto pitchOf = [](Samples played, double from, double to) {
        return pitch(slice(played, from, to));
    };
    const auto level = [](Samples played, double from, double to) {
        return rms(slice(played, from, to));
    };
    struct Row {
        const char* control;
        std::function<void(SAMPLE_PRESET&)> before;
        std::function<void()> act;
        double seconds; ///< of the note that is measured
        std::function<bool(Samples)> heardBefore, heardAfter;
        std::function<bool(const SAMPLE_PRESET&)> saved;
    };
    const auto near = [](double value, double wanted, double tolerance) {
        return std::abs(value - wanted) < tolerance;
    };
    // Of the 440 Hz that the crossfade brings in, as a share of the 330 Hz that plays before it.
    const auto mixedIn = [](Samples s, double from, double to) {
        return amplitudeAt(slice(s, from, to), 440.0) / amplitudeAt(slice(s, 2.05, 2.15), 330.0);
    };
    const auto crossfaded = [](int length, int curve) {
        return [length, curve](SAMPLE_PRESET& z) {
            z.loopOn = z.crossfadeOn = 1;
            z.loopStart = 2 * second;
            z.crossfade = length;
            z.fadeCurve = int8_t(curve);
        };
    };
    const auto loopSeam = [&](int loopStart) {
        return [loopStart](SAMPLE_PRESET& z) {
            z.loopOn = 1;
            z.loopStart = loopStart;
        };
    };
    const Row rows[] = {
        {"zone start dragged to 1 s", [](SAMPLE_PRESET&) {}, [&] { drag(0, second); }, 0.6,
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 220.0, 5.0); },
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 440.0, 8.0); },
         [&](const SAMPLE_PRESET& z) { return near(z.start, second, 300); }},
        {"zone end dragged to 1 s", [](SAMPLE_PRESET&) {}, [&] { drag(3 * second, second); }, 1.6,
         [&](Samples s) { return level(s, 1.2, 1.5) > 0.05; },
         [&](Samples s) { return level(s, 1.2, 1.5) < 1e-3 && level(s, 0.2, 0.6) > 0.05; },
         [&](const SAMPLE_PRESET& z) { return near(z.end, second, 300); }},
        {"loop switched on in the header", [](SAMPLE_PRESET&) {},
         [&] { window.click(header().loop); }, 4.0,
         [&](Samples s) { return level(s, 3.5, 3.9) < 1e-3; },
         [&](Samples s) { return level(s, 3.5, 3.9) > 0.05; },
         [&](const SAMPLE_PRESET& z) { return z.loopOn == 1 && z.loopStart == 3 * second / 2; }},
        {"loop start dragged to 1.2 s", loopSeam(2 * second),
         [&] { drag(2 * second, second * 6 / 5); }, 3.6,
         [&](Samples s) { return near(pitchOf(s, 3.1, 3.5), 330.0, 6.0); },
         [&](Samples s) { return near(pitchOf(s, 3.1, 3.5), 440.0, 8.0); },
         [&](const SAMPLE_PRESET& z) { return near(z.loopStart, second * 6 / 5, 300); }},
        {"crossfade switched on in the header", loopSeam(2 * second + 37),
         [&] { window.click(header().fade); }, 4.5,
         [&](Samples s) { return worstClick(s, defaultRate, 3.05, 4.4).decibels > 12.0; },
         [&](Samples s) { return worstClick(s, defaultRate, 3.05, 4.4).decibels < 12.0; },
         [&](const SAMPLE_PRESET& z) { return z.crossfadeOn == 1 && z.crossfade > 1000; }},
        // The key goes to the zone that the split now gives it: the last second, an octave down.
        {"zone switched off in the header",
         [&](SAMPLE_PRESET& z) {
             auto& variation = settings().variations[0];
             auto& other = variation.zones[variation.prop.numZones++];
             other = z;
             other.start = 2 * second;
             other.rootKey = key + 12;
             z.end = second;
             OSHelpers::Samples::sortAndSplitKeys(settings(), 0);
         },
         [&] { window.click(header().power); }, 0.6,
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 220.0, 5.0); },
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 165.0, 4.0); },
         [&](const SAMPLE_PRESET&) {
             // Sorted behind the zones that are on.
             const auto saved = stored(tone);
             const auto& zones = saved.variations[0].zones;
             return zones[0].power == 1 && zones[0].start == 2 * second && zones[1].power == 0;
         }},
        {"octave up in the toolbar", [](SAMPLE_PRESET&) {},
         [&] { window.click(page()->getToolbar().octUp); }, 0.6,
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 220.0, 5.0); },
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 110.0, 3.0); },
         [&](const SAMPLE_PRESET& z) { return z.rootKey == key + 12; }},
        // The last 0.8 s before the loop's end fade into the 440 Hz before its start.
        {"crossfade lengthened by its handle", crossfaded(second / 5, 0),
         [&] { drag(2 * second - second / 5, 2 * second - 4 * second / 5); }, 3.0,
         [&](Samples s) { return mixedIn(s, 2.45, 2.55) < 0.05; },
         [&](Samples s) { return near(mixedIn(s, 2.45, 2.55), 0.375, 0.1); },
         [&](const SAMPLE_PRESET& z) { return near(z.crossfade, 4 * second / 5, 300); }},
        // Bent all the way, both fades sag: halfway through, each weighs a third, not a half.
        {"fade curve dragged down", crossfaded(4 * second / 5, 0),
         [&] { window.drag({waveform(), onFadeCurve()}, {0, 4000}); }, 3.0,
         [&](Samples s) { return near(mixedIn(s, 2.55, 2.65), 0.5, 0.07); },
         [&](Samples s) { return near(mixedIn(s, 2.55, 2.65), 0.333, 0.07); },
         [&](const SAMPLE_PRESET& z) { return z.fadeCurve == 127; }},
        // Two zones split the keys at their roots: the key moves to the 440 Hz zone, whose root
        // lies seven semitones above it, once the menu gives the 220 Hz zone a root above both.
        {"root chosen from the info panel's menu",
         [&](SAMPLE_PRESET& z) {
             auto& variation = settings().variations[0];
             auto& other = variation.zones[variation.prop.numZones++];
             other = z;
             other.start = second;
             other.end = 2 * second;
             other.rootKey = key + 7;
             z.end = second;
             OSHelpers::Samples::sortAndSplitKeys(settings(), 0);
         },
         [&] {
             window.click(page()->getInfo().getRootButton());
             EXPECT_TRUE(clickMenuItem(window, key + 13));
         },
         0.6, [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 220.0, 5.0); },
         [&](Samples s) { return near(pitchOf(s, 0.1, 0.5), 293.7, 6.0); },
         [&](const SAMPLE_PRESET&) {
             const auto saved = stored(tone);
             const auto& zones = saved.variations[0].zones;
             return zones[0].start == second && zones[0].keyLow == 0 && zones[0].keyHigh >= key &&
                    zones[1].start == 0 && zones[1].rootKey == key + 13;
         }},
        // Notes take the two variations in turn: the one that the tab chose plays an octave down.
        {"octave up in the second variation's tab",
         [&](SAMPLE_PRESET& z) {
             z.end = second; // over before the next note, whatever the release
             settings().variations[1] = settings().variations[0];
             settings().prop.numVariations = 2;
         },
         [&] {
             window.click(page()->getVariations().getButton(1));
             window.click(page()->getToolbar().octUp);
         },
         0.1,
         [&](Samples) {
             const auto played = twoNotes();
             return amplitudeAt(played, 110.0) < 0.05 * amplitudeAt(played, 220.0);
         },
         [&](Samples) {
             const auto played = twoNotes();
             return amplitudeAt(played, 110.0) > 0.3 * amplitudeAt(played, 220.0);
         },
         [&](const SAMPLE_PRESET& z) {
             const auto saved = stored(tone);
             return z.rootKey == key && saved.prop.numVariations == 2 &&
                    saved.variations[1].zones[0].rootKey == key + 12;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        prepare(row.before);
        ASSERT_TRUE(row.heardBefore(note(row.seconds))) << "the row starts from what it changes";
        row.act();
        pumpMessages(20);
        heard();
        EXPECT_TRUE(row.heardAfter(note(row.seconds)));
        ASSERT_TRUE(page()->saveOpenSet());
        EXPECT_TRUE(row.saved(stored(tone).variations[0].zones[0]));
    }
}

// The fade curves drawn over the waveform show the gains that the loop's crossfade plays: the
// fade-in curve the weight of the audio before the loop start, the fade-out curve that of the audio
// before the end, at each point of the crossfade.
TEST_F(HeardControls, TheDrawnFadeCurvesAreTheGainsThatTheLoopPlays) {
    constexpr int length = 4 * second / 5;
    constexpr int loopStart = 2 * second, end = 3 * second;
    /// The drawn curve's level at `frame`: the middle of the band where the mouse finds it.
    const auto drawnLevel = [&](int frame) {
        const int column = x(frame);
        int first = -1, last = -1;
        for (int y = 0; y < waveform().getHeight(); ++y)
            if (waveform().findHandleAt({float(column), float(y)}).kind ==
                UserSamples::GUI_BufferRenderer::DragMode::fadeCurve) {
                first = first < 0 ? y : first;
                last = y;
            }
        EXPECT_GE(first, 0) << "no fade curve at frame " << frame;
        const float height = float(waveform().getHeight());
        return (height - 0.5f * float(first + last)) / height;
    };
    for (const int curve : {-127, -40, 0, 64, 127}) {
        SCOPED_TRACE(curve);
        prepare([&](SAMPLE_PRESET& z) {
            z.loopOn = z.crossfadeOn = 1;
            z.loopStart = loopStart;
            z.crossfade = length;
            z.fadeCurve = int8_t(curve);
        });
        const auto played = note(3.0);
        const double full = amplitudeAt(slice(played, 2.05, 2.15), 330.0);
        for (const double t : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE(t);
            // The first pass through the crossfade: 2.2 s to 3 s of the note.
            const double at = 2.2 + t * 0.8;
            const auto heardThere = slice(played, at - 0.02, at + 0.02);
            const double incoming = amplitudeAt(heardThere, 440.0) / full;
            const double outgoing = amplitudeAt(heardThere, 330.0) / full;
            EXPECT_NEAR(drawnLevel(loopStart - length + int(t * length)), incoming, 0.04);
            EXPECT_NEAR(drawnLevel(end - length + int(t * length)), outgoing, 0.04);
        }
    }
}

TEST_F(HeardControls, TheDisplaysReadNothingWhileAnEditWaitsToBeSwappedIn) {
    // The audio side's step puts the edited set into the slot, which a read-out would copy. Opening
    // the set may itself have left an update waiting for the audio side: let it finish first.
    for (int block = 0; block < 20 && !engine().getLiveReadout().has_value(); ++block) {
        playStereo(*processor, 0.05);
        engine().runMessageTaskSteps();
    }
    ASSERT_TRUE(engine().getLiveReadout().has_value());
    OSHelpers::Samples::updateEngineSample(engine(), slot);
    EXPECT_FALSE(engine().getLiveReadout().has_value());
    EXPECT_TRUE(UserSamples::getPlayingZones(set()).empty());
    playStereo(*processor, 0.05);
    engine().runMessageTaskSteps();
    EXPECT_TRUE(engine().getLiveReadout().has_value());
}

TEST_F(HeardControls, HeldNotesSoundOnThroughTheDragsAndTheirUpdates) {
    prepare([](SAMPLE_PRESET& z) {
        z.loopOn = 1;
        z.loopStart = 2 * second;
    });
    closeEditor();
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    openEditor();
    editor->showPage(PageId::layers);
    pumpMessages(20);
    open(tone);
    ASSERT_TRUE(pumpUntil([&] { return waveform().getTotalLength() == 3 * second; }));
    const int pushed = player.blocks;
    drag(2 * second, second * 3 / 2); // the loop start
    pumpMessages(150);
    drag(3 * second, second * 5 / 2); // the end
    pumpMessages(150);
    drag(0, second / 2); // the start
    ASSERT_TRUE(pumpUntil([&] { return !page()->hasPendingPush(); }));
    pumpMessages(100);
    EXPECT_NEAR(zone().loopStart, second * 3 / 2, 300);
    EXPECT_NEAR(zone().end, second * 5 / 2, 300);
    EXPECT_NEAR(zone().start, second / 2, 300);
    // The footer counts the chord's voices while the sample editor is open.
    front().tick();
    auto& footer = dynamic_cast<GUI_Footer&>(front().getFooter().getComponent());
    const int voices = engine().getVoiceCount();
    EXPECT_GT(voices, 0);
    EXPECT_EQ(footer.voices.getText(), "Voices: " + juce::String(voices));
    layers().closeSampleEditor();
    pumpMessages(100);
    player.finish();
    EXPECT_GT(player.blocks - pushed, 50);
    EXPECT_EQ(player.silentBlocks, 0) << "the held notes never stop for an edit";
}

} // namespace
} // namespace Kivo::test
