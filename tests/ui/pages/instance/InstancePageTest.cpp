// The instance page in the product's editor: its controls are heard (tuning, transpose, output
// gain, microtuning), a preference is saved once for each change and not on a refresh, the MIDI
// switches follow "Midi cc", and an outside edit of the preferences file shows at once.

#include "services/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/FocusOrder.h"
#include "ui/pages/instance/GUI_Instance.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/EngineContext.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <thread>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

// Each test starts with the instance page in front. The page is fetched on each call, and
// references to its controls must not be kept across closing the editor.
struct InstancePage : EditorTest {
    InstancePage() {
        openEditor();
        front().showPage(PageId::instance);
    }

    GUI_Instance& page() {
        return dynamic_cast<GUI_Instance&>(front().getPage(PageId::instance).getComponent());
    }
    Preferences& preferences() { return engine().getPreferences(); }

    /// The pitch and level of A4 as the instance plays it now.
    std::pair<double, double> playA4() {
        // The note is never released, so the engine is reset after playing to keep it out of the
        // next measurement. Only 0.3 to 0.6 seconds are measured, past the start of the sound.
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 69, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.6, note);
        engine().reset(true);
        const auto steady = slice(played.left, 0.3, 0.6);
        return {pitch(steady), rms(steady)};
    }
};

TEST_F(InstancePage, IsLaidOutWithoutComplaint) {
    // Has to exist before the page is laid out again, as it collects what is logged from here on.
    const LogCapture log;
    page().resized();
    EXPECT_THAT(log.errors(), IsEmpty());
    EXPECT_THAT(log.warnings(), IsEmpty());
    EXPECT_GT(page().tuning.getWidth(), 0);
    EXPECT_GT(page().findSwitch("Use hardware acceleration")->getWidth(), 0);
}

TEST_F(InstancePage, TuningTransposeAndGainAreHeard) {
    // The init sound may sit in any octave; the steps are heard against it.
    const auto [hertz, level] = playA4();
    // The later checks are ratios to this pitch, which mean nothing if none was found.
    ASSERT_GT(hertz, 0.0);

    page().tuning.setValue(450, juce::sendNotificationSync);
    EXPECT_EQ(engine().instanceRecords().sound.masterTuning, 450);
    // Going from 440 to 450 raises the pitch by about 39 cents, well beyond the tolerance of 5.
    EXPECT_NEAR(centsBetween(playA4().first, hertz * 450.0 / 440.0), 0.0, 5.0);
    page().tuning.setValue(440, juce::sendNotificationSync);

    // One step of this control is a whole octave, so the frequency doubles.
    page().transpose.setValue(1, juce::sendNotificationSync);
    EXPECT_NEAR(centsBetween(playA4().first, hertz * 2.0), 0.0, 5.0);
    page().transpose.setValue(0, juce::sendNotificationSync);

    // The 0 is a choice, not a gain: it selects minus 6 dB, about half the amplitude of the level
    // measured at the start.
    page().outputGain.setValue(0, juce::sendNotificationSync);
    EXPECT_EQ(engine().instanceRecords().sound.outputGain, OutputGain::minus6dB);
    EXPECT_NEAR(toDecibels(playA4().second / level), -6.0, 0.5);
}

TEST_F(InstancePage, TheVelocityCurveAndTheScaleAreHeard) {
    const auto play = [&](int key, int velocity) {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t(velocity)), 0);
        const auto played = playStereo(*processor, 0.6, note);
        engine().reset(true);
        const auto steady = slice(played.left, 0.3, 0.6);
        return std::pair{pitch(steady), rms(steady)};
    };
    // The layer's level follows the velocity, so that the curve is heard.
    engine().image().layers[0].amp.velocityTracking = 127;
    // The layer was changed directly in the image; the update makes the engine take it over before
    // the notes play.
    engine().update();
    std::map<int, double> levels;
    for (const int curve : {-10, 10}) {
        page().velocityCurve.setValue(curve, juce::sendNotificationSync);
        EXPECT_EQ(engine().instanceRecords().sound.velocityCurve, curve);
        levels[curve] = play(69, 40).second;
    }
    // Only the difference between the two curves is checked, at least 1 dB, not which of them is
    // louder.
    EXPECT_GT(std::abs(toDecibels(levels[10] / levels[-10])), 1.0)
        << "a soft note follows the curve";
    page().velocityCurve.setValue(0, juce::sendNotificationSync);

    // C sharp is no note of C major: the scale moves it.
    const double free = play(61, 100).first;
    // Ids are the enum's value plus one, because a combo box uses 0 for "nothing selected". Mind
    // the names: the control called scale sets the mode, and the one called scaleMode sets the
    // type.
    page().scale.setSelectedId(int(ScaleMode::played) + 1, juce::sendNotificationSync);
    page().scaleMode.setSelectedId(int(ScaleType::major) + 1, juce::sendNotificationSync);
    EXPECT_EQ(engine().instanceRecords().scale.mode, ScaleMode::played);
    EXPECT_EQ(engine().instanceRecords().scale.type, ScaleType::major);
    // The nearest notes of the scale are 100 cents away, so 50 tells a moved note from an
    // inaccurate measurement.
    EXPECT_GT(std::abs(centsBetween(play(61, 100).first, free)), 50.0);
}

TEST_F(InstancePage, TheTempoSyncHalvesOrDoublesTheSpeedOfAnArpeggio) {
    auto& arp = engine().image().layers[0].arp;
    arp.enabled = 1;
    arp.mode = ArpMode::up;
    arp.speed = 2; // sixteenths
    arp.gate = 64; // each note lasts half its step
    // Without a release each note falls silent before the next one, and the gaps are what
    // separates the notes in the count below.
    engine().image().layers[0].amp.release = 0;
    engine().update();
    const auto notesInASecond = [&] {
        juce::MidiBuffer key;
        key.addEvent(juce::MidiMessage::noteOn(1, 69, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 1.0, key).left;
        engine().reset(true);
        // At double speed a step lasts 62.5 ms, half of it silent. Windows of 4 ms fit several
        // times into that gap of about 31 ms, so no gap is missed.
        constexpr double window = 0.004;
        int starts = 0;
        bool sounding = false;
        for (double at = 0; at + window < 1.0; at += window) {
            const bool loud = rms(slice(played, at, at + window)) > 1e-3;
            // Counts a start only where a loud window follows a quiet one, so a note spanning many
            // windows counts once.
            starts += loud && !sounding ? 1 : 0;
            sounding = loud;
        }
        return starts;
    };
    // Half, normal and double, and the notes that each plays at 120 beats a minute.
    const std::pair<int, int> modes[]{{0, 4}, {1, 8}, {2, 16}};
    for (const auto [item, notes] : modes) {
        page().tempoSync.setValue(item, juce::sendNotificationSync);
        // One note more or less is allowed, for a start that falls on the edge of the measured
        // second.
        EXPECT_NEAR(notesInASecond(), notes, 1) << "setting " << item;
    }
}

TEST_F(InstancePage, ABuiltInMicrotuningShiftsTheNotesAndNoneTakesItBack) {
    const auto tunings = GUI_Instance::builtInTunings();
    ASSERT_EQ(tunings.size(), 28u);
    EXPECT_TRUE(std::ranges::is_sorted(
        tunings, [](const auto& a, const auto& b) { return a.name.compareNatural(b.name) < 0; }));
    const double equal = playA4().first;
    // The first tuning whose A differs from equal temperament.
    bool shifted = false;
    // Ids start at 1, so id 1 is the first tuning in the list. The loop ends at the first audible
    // shift and leaves that tuning selected, which gives the step back to none something to undo.
    for (int id = 1; id <= int(tunings.size()) && !shifted; ++id) {
        page().microtuning.setSelectedId(id, juce::sendNotificationSync);
        EXPECT_EQ(engine().instanceRecords().tuning.name.toString(), tunings[size_t(id - 1)].name);
        EXPECT_EQ(page().microtuning.getSelectedId(), id);
        shifted = std::abs(centsBetween(playA4().first, equal)) > 5.0;
    }
    EXPECT_TRUE(shifted);

    page().microtuning.setSelectedId(GUI_Instance::noTuningId, juce::sendNotificationSync);
    EXPECT_TRUE(engine().instanceRecords().tuning.name.toString().isEmpty());
    EXPECT_NEAR(centsBetween(playA4().first, equal), 0.0, 2.0);
}

TEST_F(InstancePage, AUserTuningShowsItsNameAndABadOneChangesNothing) {
    const TempFolder folder;
    const auto good = folder.file("Fifths.scl");
    // A Scala file: a comment line, the description, the number of notes and then the pitches,
    // here a fifth and the octave. The broken one has a word where the number belongs.
    good.replaceWithText("! fifths\nFifths\n2\n3/2\n2/1\n");
    const auto bad = folder.file("Broken.scl");
    bad.replaceWithText("Broken\nmany\nnot a pitch\n");

    juce::File answer;
    // Replaces the file chooser by one that answers at once with the current value of "answer", so
    // no dialog opens.
    page().chooseTuningFile = [&](auto chosen) { chosen(answer); };
    const auto choose = [&](const juce::File& file) {
        answer = file;
        page().microtuning.setSelectedId(GUI_Instance::customTuningId, juce::sendNotificationSync);
    };

    choose(good);
    EXPECT_EQ(engine().instanceRecords().tuning.name.toString(), "Fifths");
    EXPECT_EQ(engine().instanceRecords().tuning.fromUserFile, 1);
    EXPECT_EQ(page().microtuning.getText(), "custom: Fifths");

    const auto before = engine().instanceRecords().tuning.pitches;
    // A file that can't be parsed, one that doesn't exist, and the empty File that a cancelled
    // chooser returns: after each, the earlier tuning must still be in place.
    for (const auto& file : {bad, folder.file("missing.scl"), juce::File()}) {
        choose(file);
        EXPECT_EQ(engine().instanceRecords().tuning.name.toString(), "Fifths")
            << file.getFileName();
        EXPECT_EQ(engine().instanceRecords().tuning.pitches, before);
        EXPECT_EQ(page().microtuning.getText(), "custom: Fifths");
    }
}

TEST_F(InstancePage, APreferenceIsSavedOnceForEachChange) {
    const auto file = preferences().getFile();
    auto& toggle = *page().findSwitch("Single click preset load");
    const bool before = preferences().singleClickPresetLoad;

    // The file is removed first, so that its presence afterwards proves that the change itself
    // wrote it.
    file.deleteFile();
    toggle.setToggleState(!before, juce::sendNotificationSync);
    EXPECT_EQ(preferences().singleClickPresetLoad, !before);
    EXPECT_TRUE(file.existsAsFile());

    // Neither a refresh nor a click that changes nothing writes the file.
    file.deleteFile();
    page().refresh();
    front().refreshAll();
    toggle.onClick();
    EXPECT_FALSE(file.existsAsFile());

    // Turns 0 into 1 and 1 into 0, so it is a real change whatever the setting was.
    const int other = 1 - int(page().arpSync.getValue());
    page().arpSync.setValue(other, juce::sendNotificationSync);
    EXPECT_EQ(preferences().arpMode, other);
    EXPECT_EQ(int(engine().instanceRecords().sound.arpSync), other);
    EXPECT_TRUE(file.existsAsFile());
}

TEST_F(InstancePage, TheMidiSwitchesFollowMidiCc) {
    auto& cc = *page().findSwitch("Midi cc");
    // Off comes first and on last, so both directions are seen and the switch ends on.
    for (const bool on : {false, true}) {
        cc.setToggleState(on, juce::sendNotificationSync);
        EXPECT_EQ(preferences().midiCC.load(), on);
        page().refresh();
        for (const auto* name : {"Midi preset-select", "Midi volume/expression"})
            EXPECT_EQ(page().findSwitch(name)->isEnabled(), on) << name;
    }
}

TEST_F(InstancePage, AnOutsideEditOfThePreferencesShowsAtOnce) {
    auto& toggle = *page().findSwitch("Single click preset load");
    const bool before = preferences().singleClickPresetLoad;
    juce::StringArray heard;
    // Records the editor's action messages. The broadcaster keeps a pointer to this local object,
    // so it has to be removed before the test ends.
    struct Listener final : juce::ActionListener {
        explicit Listener(juce::StringArray& messages) : heard(messages) {}
        void actionListenerCallback(const juce::String& message) override { heard.add(message); }
        juce::StringArray& heard;
    } listener(heard);
    editor->getActionBroadcaster().addActionListener(&listener);

    // Another instance saves the file, with a switch that the audio thread reads as well.
    auto& cc = *page().findSwitch("Midi cc");
    const bool ccBefore = preferences().midiCC;
    // A second object on the same folder plays the other instance. It loads before it saves, so
    // that only the two switches differ in the file.
    Preferences other;
    other.setFile(preferences().getFile().getParentDirectory());
    other.load();
    other.singleClickPresetLoad = !before;
    other.midiCC = !ccBefore;
    ASSERT_TRUE(other.save());
    // The page is not refreshed by the test: the editor has to notice the changed file and update
    // both switches by itself.
    EXPECT_TRUE(pumpUntil(
        [&] { return toggle.getToggleState() != before && cc.getToggleState() != ccBefore; }));
    EXPECT_EQ(preferences().midiCC.load(), !ccBefore);
    EXPECT_TRUE(pumpUntil([&] { return heard.contains("singleClickPresetLoad_changed"); }));

    // Showing what was read writes nothing back.
    preferences().getFile().deleteFile();
    page().refresh();
    front().refreshAll();
    // Leaves time for a delayed save to show up before the file's absence is checked.
    pumpMessages(30);
    EXPECT_FALSE(preferences().getFile().existsAsFile());
    editor->getActionBroadcaster().removeActionListener(&listener);
}

TEST_F(InstancePage, AnOutsideEditShowsAlsoWhenTheUserFolderIsElsewhere) {
    // The preferences live in the user folder, which the user may have moved away from the
    // product's data folder.
    closeEditor();
    const TempFolder elsewhere;
    const auto home = preferences().getFile().getParentDirectory();
    // Puts the preferences back even when an ASSERT leaves the test early. It is declared after
    // the temporary folder and so is destroyed before it, while that folder still exists.
    struct Restore {
        Preferences& preferences;
        juce::File folder;
        ~Restore() {
            preferences.setFile(folder);
            preferences.load();
        }
    } restore{preferences(), home};
    // The folder changes while no editor is open, and the save puts a file there, so the editor
    // opened next has to watch this place.
    preferences().setFile(elsewhere.file());
    ASSERT_TRUE(preferences().save());
    openEditor();
    front().showPage(PageId::instance);

    auto& toggle = *page().findSwitch("Start in retro mode");
    const bool before = preferences().startRetro;
    Preferences other;
    other.setFile(elsewhere.file());
    other.load();
    other.startRetro = !before;
    ASSERT_TRUE(other.save());
    EXPECT_TRUE(pumpUntil([&] { return toggle.getToggleState() != before; }));
    // Closed before the preferences return to their old folder, which happens as the test's locals
    // are destroyed.
    closeEditor();
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(InstancePage, ClosesWithTheMicrotuningChooserOpenWhileNotesPlay) {
    std::atomic<bool> playing = true;
    // Plays in pieces of 10 ms on its own thread, as a host would. The exchange hands over the
    // note once and an empty buffer from then on, so the note keeps sounding.
    std::thread audio([&] {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        while (playing)
            playStereo(*processor, 0.01, std::exchange(note, {}));
    });
    page().microtuning.setSelectedId(GUI_Instance::customTuningId, juce::sendNotificationSync);
    pumpMessages(50);
    closeEditor();
    pumpMessages(50);
    // Audio runs on through the closing and the pumping after it. The join has to come before the
    // flag and the thread are destroyed: a thread that is still joinable would end the program.
    playing = false;
    audio.join();
}

TEST_F(InstancePage, TheMicrotuningChooserOpensInsideTheEditorsWindow) {
    // JUCE hands file choosing to one of these tools on Linux when it is installed, and then there
    // is no dialog component to look for.
    for (const auto* tool : {"zenity", "kdialog"})
        if (juce::File("/usr/bin").getChildFile(tool).existsAsFile())
            GTEST_SKIP() << "the system's own chooser is used";
    page().microtuning.setSelectedId(GUI_Instance::customTuningId, juce::sendNotificationSync);
    // Under the skin root, so that it takes the editor's scale and look.
    auto* window = editor->getTopLevelComponent();
    const auto chooserInWindow = [window] {
        for (auto* child : collectChildComponents(*window))
            if (dynamic_cast<juce::FileChooserDialogBox*>(child) != nullptr)
                return child->findParentComponentOfClass<SkinSupport>() != nullptr;
        return false;
    };
    EXPECT_TRUE(pumpUntil(chooserInWindow));
    // The chooser is still open here, so the editor has to take it down with itself.
    closeEditor();
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
