// Each edit that the sample editor's mouse makes, heard: a handle dragged in the waveform or a
// button pressed in the window, while the editor is open, reaches the oscillator within the live
// update's delay, is measured in what a note then plays, and is what the saved set holds. Held
// notes sound on through the edits.

#include "engine/tasks/SampleUpdateTask.h"
#include "samples/import/ZoneImport.h"
#include "support/Clicks.h"
#include "support/HeldChord.h"
#include "ui/pages/usersamples/SampleEditorFixture.h"
#include "ui/pages/usersamples/display/GUI_SampleHeader.h"
#include "ui/pages/usersamples/display/PlayingZones.h"
#include "ui/widgets/EngineContext.h"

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
    /// Once the live update had its time, the set is swapped in between two blocks.
    void heard() {
        pumpMessages(150);
        EXPECT_TRUE(pumpUntil([&] { return !page()->hasPendingPush(); }));
        playStereo(*processor, 0.05);
        engine().reset(true);
    }
    Signal note(double seconds) {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        auto played = playStereo(*processor, seconds, on).left;
        engine().reset(true);
        return played;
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
    layers().closeSampleEditor();
    pumpMessages(100);
    player.finish();
    EXPECT_GT(player.blocks - pushed, 50);
    EXPECT_EQ(player.silentBlocks, 0) << "the held notes never stop for an edit";
}

} // namespace
} // namespace Kivo::test
