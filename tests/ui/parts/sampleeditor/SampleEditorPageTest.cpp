// The sample editor over the layers page: opening a set for an oscillator, closing by every way the
// user has, and the set saved whenever it leaves the editor.

#include "support/Clicks.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/parts/sampleimport/GUI_Import.h"
#include "ui/widgets/EngineContext.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

// All five ways share one editor, so each turn starts again from the layers page with layer 0
// selected and opens the same set. A turn writes a root key that no earlier turn wrote, 61 to 65,
// so a way that closes without saving leaves the previous key in the file and fails.
TEST_F(SampleEditorTest, CoversTheLayersPageAndClosesEveryWaySavingTheSet) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    // The lambdas run only when the loop calls them. Since the loop has just selected layer 0,
    // "the same layer" selects what is already selected, and that has to close the sample editor
    // too.
    const Way ways[] = {
        {"close", [&] { layers().closeSampleEditor(); }},
        {"page", [&] { editor->showPage(PageId::librarian); }},
        {"layer", [&] { layers().selectLayer(3); }},
        {"the same layer", [&] { layers().selectLayer(0); }},
        {"oscillator", [&] { layers().selectOscillator(1); }},
    };
    // Starts off the 60 that the set is made with, so an untouched file cannot pass the first
    // turn.
    int root = 61;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        editor->showPage(PageId::layers);
        layers().selectLayer(0);
        open(tone);
        ASSERT_NE(page(), nullptr);
        EXPECT_TRUE(page()->isShowing());
        EXPECT_FALSE(layers().getHeader().isVisible());
        EXPECT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(tone));
        EXPECT_TRUE(page()->isLive());

        // Changes only the settings in memory. Nothing here asks for a save, so the key can reach
        // the file only through the close.
        settings().variations[0].zones[0].rootKey = root;
        way.close();
        pumpMessages(20);
        EXPECT_FALSE(layers().isSampleEditorShown());
        EXPECT_FALSE(page()->isLive());
        EXPECT_TRUE(layers().getHeader().isVisible());
        EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, root);
        ++root;
    }
}

// Each set has its own root key, 60 and 48, and gets its own edit, 72 and 50. A save into the
// wrong file, or settings carried over into the next set, would therefore show as a wrong number.
// Opening without a name leaves the editor with no file, and then it is not live.
TEST_F(SampleEditorTest, OpeningAnotherSetOrANewOneKeepsTheEditsOfTheOpenOne) {
    const auto first = makeSet("First", {{"A.wav", 60}});
    const auto second = makeSet("Second", {{"B.wav", 48}});
    open(first);
    settings().variations[0].zones[0].rootKey = 72;
    open(second);
    EXPECT_EQ(stored(first).variations[0].zones[0].rootKey, 72);
    EXPECT_EQ(settings().variations[0].zones[0].rootKey, 48);

    settings().variations[0].zones[0].rootKey = 50;
    open();
    EXPECT_EQ(stored(second).variations[0].zones[0].rootKey, 50);
    EXPECT_FALSE(set().hasFile());
    EXPECT_FALSE(page()->isLive());
}

TEST_F(SampleEditorTest, ItsLayoutLogsNothing) {
    open();
    for (const float scale : {1.0f, 2.0f}) {
        engine().instanceRecords().ui.scale = scale;
        // Made after the scale is changed and anew for each scale, so it holds only what that one
        // layout logs.
        const LogCapture log;
        page()->resized();
        EXPECT_THAT(log.errors(), IsEmpty());
        EXPECT_THAT(log.warnings(), IsEmpty());
    }
}

/// The first component named `name` under `root`, depth first.
juce::Component* findNamed(juce::Component& root, const juce::String& name) {
    // Tries a child, then everything below it, before the next sibling, so a deep match under an
    // early child wins over a direct child further on. The root's own name is not tested, and no
    // match gives null.
    for (auto* child : root.getChildren()) {
        if (child->getName() == name)
            return child;
        if (auto* found = findNamed(*child, name))
            return found;
    }
    return nullptr;
}

// The titles and the panes have different parents, so their bounds cannot be compared as they
// stand. Both are converted to the page's coordinates first.
TEST_F(SampleEditorTest, TheExcerptViewsDrawTheirWaveformsBelowTheirTitles) {
    open(makeSet("Tone", {{"Tone.wav", 60}}, 1.0, 2, true));
    for (const auto& [viewName, titleName] : {std::pair{"in", "inLabel"}, {"loops", "loopLabel"}}) {
        SCOPED_TRACE(viewName);
        auto* view = findNamed(*page(), viewName);
        auto* title = findNamed(*page(), titleName);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(title, nullptr);
        // A view without children would skip the loop below and pass with nothing checked.
        ASSERT_GT(view->getNumChildComponents(), 0);
        const auto titleArea =
            page()->getLocalArea(title->getParentComponent(), title->getBounds());
        for (auto* pane : view->getChildren()) {
            const auto area = page()->getLocalArea(view, pane->getBounds());
            // An empty rectangle intersects nothing, so a pane without a size would pass the
            // overlap check if it were not ruled out here.
            EXPECT_FALSE(area.isEmpty());
            EXPECT_FALSE(area.intersects(titleArea))
                << area.toString() << " / " << titleArea.toString();
        }
    }
}

TEST_F(SampleEditorTest, ClosingTheEditorWindowWithTheSampleEditorOpenSavesTheSet) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    open(tone);
    settings().variations[0].zones[0].rootKey = 64;
    // The sample editor is not closed beforehand, so the save has to come out of the window's own
    // closing.
    closeEditor();
    EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, 64);
    EXPECT_EQ(slotName(), tone);
}

TEST_F(SampleEditorTest, TakesOneSetFileOrAudioFilesAndSaysWhenASetFileIsDamaged) {
    open();
    // One set file is taken but not two, while audio files may be several as long as all of them
    // are audio. The case of the extension does not matter, as two.AIF shows, and an empty list is
    // accepted.
    const std::pair<juce::StringArray, bool> drags[] = {
        {{"/a/Set.sample"}, true},
        {{"/a/Set.sample", "/b/Other.sample"}, false},
        {{"/a/one.wav", "/a/two.AIF"}, true},
        {{"/a/one.wav", "/a/notes.txt"}, false},
        {{}, true},
    };
    for (const auto& [files, interested] : drags)
        EXPECT_EQ(page()->isInterestedInFileDrag(files), interested) << files.joinIntoString(",");

    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    open(tone);
    settings().variations[0].zones[0].rootKey = 66;
    // An empty list passes the interest check above, so dropping one must be harmless to the open
    // set.
    page()->filesDropped({}, 1, 1);
    EXPECT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(tone));

    const auto damaged = library.userSamples("Broken/Broken.sample");
    // Creating the file also creates the missing Broken folder, which has to exist before the text
    // can be written.
    damaged.create();
    damaged.replaceWithText("not a set");
    page()->filesDropped({damaged.getFullPathName()}, 1, 1);
    pumpMessages(20);
    EXPECT_NE(dialogTitle(), "");
    editor->dialog.close();
    // The slot's name must agree with the path that the engine holds, and neither may have become
    // the set that failed to open.
    EXPECT_EQ(slotName(), juce::String(engine().image().oscillatorNames[slot].path.toString()));
    EXPECT_NE(slotName(), "User Samples/Broken");
    // The set that was open stays open and live, and hiding the editor saves it without a word.
    EXPECT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(tone));
    EXPECT_EQ(settings().variations[0].zones[0].rootKey, 66);
    EXPECT_TRUE(page()->isLive());
    settings().variations[0].zones[0].rootKey = 67;
    // Hides the page with no call to close it. The key 67 must still reach the file, and the empty
    // dialog title shows that the failed open left no fault behind to be reported now.
    page()->setVisible(false);
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "");
    EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, 67);
    page()->setVisible(true);

    // A good set file outside its folder in User Samples, which no oscillator could play: it is
    // refused, and the open set, the slot and the file stay as they are.
    const auto outside = library.userSamples("../Outside/Tone.sample");
    ASSERT_TRUE(outside.getParentDirectory().createDirectory());
    // A copy of a set that has just been opened and saved, so its contents give no ground for
    // refusal and only its place does.
    ASSERT_TRUE(OSHelpers::Samples::setFileOfSampleName(tone).copyFileTo(outside));
    juce::MemoryBlock before;
    // The whole file is compared byte for byte, so even a rewrite that kept the same settings
    // would show if it changed a byte.
    ASSERT_TRUE(outside.loadFileAsData(before));
    const auto playing = slotName();
    const auto openSet = set().getFile();
    page()->filesDropped({outside.getFullPathName()}, 1, 1);
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "Sample Editor");
    editor->dialog.close();
    EXPECT_EQ(set().getFile(), openSet);
    EXPECT_EQ(slotName(), playing);
    juce::MemoryBlock after;
    ASSERT_TRUE(outside.loadFileAsData(after));
    EXPECT_EQ(after, before);

    // After the refusals a good set must still open by a drop, and the slot must follow it.
    const auto other = makeSet("Other", {{"o.wav", 50}});
    page()->filesDropped({OSHelpers::Samples::setFileOfSampleName(other).getFullPathName()}, 1, 1);
    EXPECT_EQ(slotName(), other);
    EXPECT_EQ(settings().variations[0].zones[0].rootKey, 50);
}

TEST_F(SampleEditorTest, TakesFilesDroppedOnTheWindowAsTheDesktopDeliversThem) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    const auto other = makeSet("Other", {{"o.wav", 50}});
    // The slot starts with the same set as the editor, so the later change of its name can only
    // come from the drop.
    engine().loadOscillatorSample(slot, tone);
    open(tone);
    const auto bell = library.userSamples("../Outside/Bell.wav");
    writeAudio(bell, {{toFrames(sine(440.0, 0.5, 0.5))}});
    const auto notes = library.userSamples("../Outside/notes.txt");
    writeBytes(notes, asBytes("not audio"));
    // As the window's peer hands on an X drop: hovered first, then dropped where it is taken.
    const auto dropOn = [&](juce::Component& target, juce::Point<int> at, const juce::File& file) {
        juce::ComponentPeer::DragInfo drag;
        drag.files = {file.getFullPathName()};
        // The peer expects a position in the window, while the caller gives one in the target
        // component.
        drag.position = window.getLocalPoint(&target, at);
        auto* peer = window.getPeer();
        // The result tells whether a component under the pointer wants the files, and that is what
        // the tests below check as taken.
        const bool taken = peer->handleDragMove(drag);
        if (taken)
            peer->handleDragDrop(drag);
        else
            peer->handleDragExit(drag); // refused: the pointer leaves with the files

        // JUCE passes a drop on to its target in an asynchronous call, so its effect can be
        // checked only after the posted messages have run.
        deliverPosted();
        return taken;
    };
    auto& display = page()->getDisplay();
    const auto middle = display.getLocalBounds().getCentre();

    EXPECT_FALSE(dropOn(display, middle, notes));
    EXPECT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(tone));

    EXPECT_TRUE(dropOn(display, middle, OSHelpers::Samples::setFileOfSampleName(other)));
    EXPECT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(other));
    EXPECT_EQ(slotName(), other);

    // On a key: imported at once, with that key as its root.
    auto& keyboard = page()->getKeyboard();
    const int key = 67;
    // Aims by the keyboard's own layout, so the point stays on key 67 whatever size the keys are
    // drawn at.
    const auto keyArea = keyboard.getRectangleForKey(key).getCentre().toInt();
    EXPECT_TRUE(dropOn(keyboard, keyArea, bell));
    // The import finishes later than the drop. The set had one zone, so a second one marks its
    // end.
    ASSERT_TRUE(pumpUntil([&] { return settings().variations[0].prop.numZones == 2; }));
    pumpMessages(50);
    bool rootedThere = false;
    // Looks through all used zones because the new one's place among them is not assumed. File and
    // root must match in the same zone, as the set's first zone has root 50.
    for (const auto& zone : settings().variations[0].usedZones())
        rootedThere |= zone.path.toString() == "Bell.wav" && zone.rootKey == key;
    EXPECT_TRUE(rootedThere);
    // No close comes before this, so the import itself must have stored the set.
    EXPECT_EQ(stored(other).variations[0].prop.numZones, 2);
    EXPECT_EQ(slotName(), other);
}

TEST_F(SampleEditorTest, AudioDroppedOnThePageReloadsTheSlotOnlyWhenTheImportWorked) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    engine().loadOscillatorSample(slot, tone);
    open(tone);
    const auto outside = library.userSamples("../Outside");
    const auto dropped = outside.getChildFile("Bell.wav");
    writeAudio(dropped, {{toFrames(sine(440.0, 0.5, 0.5))}});
    const auto broken = outside.getChildFile("Broken.wav");
    // Has the name of an audio file but not the contents, so it gets as far as the import dialog
    // and fails only in the import.
    writeBytes(broken, asBytes("not audio"));
    // Cancelled: nobody is told, and the slot keeps its set.
    page()->filesDropped({dropped.getFullPathName()}, 5, 5);
    pumpMessages(20);
    answer("Import Audio", "Cancel");
    pumpMessages(50);
    EXPECT_EQ(dialogTitle(), "");
    EXPECT_EQ(slotName(), tone);

    // Failed: said, and the slot keeps its set.
    page()->filesDropped({broken.getFullPathName()}, 5, 5);
    pumpMessages(20);
    answer("Import Audio", "Import");
    ASSERT_TRUE(pumpUntil([&] { return editor->dialog.isShowing(); }));
    EXPECT_EQ(dialogTitle(), "Import Failed");
    editor->dialog.close();
    EXPECT_EQ(slotName(), tone);

    // Imported into the open set, which the slot then plays.
    page()->filesDropped({dropped.getFullPathName()}, 5, 5);
    pumpMessages(20);
    answer("Import Audio", "Import");
    ASSERT_TRUE(pumpUntil([&] { return settings().variations[0].prop.numZones == 2; }));
    pumpMessages(50);
    EXPECT_EQ(slotName(), tone);
    EXPECT_TRUE(library.userSamples("Tone/Bell.wav").existsAsFile());
    // Two zones are the original one and this import. A zone left over from the cancelled or the
    // failed attempt would make it three.
    EXPECT_EQ(stored(tone).variations[0].prop.numZones, 2);
    // The audio that the waveform shows and the live update plays is the file's, at its level.
    const auto* bell = set().getSampleBuffer("Bell.wav");
    ASSERT_NE(bell, nullptr);
    // The largest sample of the first channel must lie between 0.49 and 0.51. A silent buffer, or
    // one scaled to full level, would fail.
    EXPECT_NEAR(bell->getMagnitude(0, 0, bell->getNumSamples()), 0.5f, 0.01f);
}

// The set is made with one second of audio, 44100 frames. The file is then deleted or replaced by
// half a second, 22050 frames, before the engine or the editor loads the set, so both meet the
// changed file.
TEST_F(SampleEditorTest, ASetWhoseAudioWasRemovedOrShortenedOutsideOpensAndStaysInside) {
    using Field = UserSamples::GUI_Info::Field;
    struct Case {
        const char* name;
        bool removed;
        int endAfterTypedLength; ///< of ten seconds
    };
    for (const auto& [name, removed, endAfter] :
         {Case{"Removed", true, 44100}, Case{"Shortened", false, 22050}}) {
        SCOPED_TRACE(name);
        const auto sampleName = makeSet(name, {{"Tone.wav", 60}}, 1.0);
        const auto audio = library.userSamples(juce::String(name) + "/Tone.wav");
        if (removed)
            ASSERT_TRUE(audio.deleteFile());
        else
            writeAudio(audio, {{toFrames(sine(220.0, 0.5, 0.5))}});
        engine().loadOscillatorSample(slot, sampleName);
        open(sampleName);
        ASSERT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(sampleName));
        auto& info = page()->getInfo();
        info.update();
        EXPECT_EQ(info.getField(Field::start).getText(), "0.00 s");
        // With false the field sends no change message, so the typed text takes effect only
        // through the commit that follows.
        info.getField(Field::length).setText("10", false);
        info.commit(Field::length);
        const auto& zone = settings().variations[0].zones[0];
        // Ten seconds would be 441000 frames at 44.1 kHz. The end is held to 44100 where the audio
        // is gone and to 22050 where half a second is left.
        EXPECT_EQ(zone.end, endAfter);
        EXPECT_LE(zone.start + 1024, zone.end);
        const auto played = playStereo(*processor, 0.3);
        EXPECT_TRUE(allFinite(played.left));
        // Stops the sound and closes any dialog, so that the second case does not start with what
        // the first left behind.
        engine().reset(true);
        editor->dialog.close();
    }
}

TEST_F(SampleEditorTest, ASaveThatFailsIsShownAndLeavesTheFileAsItWas) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    open(tone);
    settings().variations[0].zones[0].rootKey = 70;
    {
        // The disk is full only within this scope, around the close. The dialog and the reading
        // back come after it.
        const FullDisk full(64);
        layers().closeSampleEditor();
    }
    pumpMessages(20);
    EXPECT_NE(dialogTitle(), "");
    editor->dialog.close();
    // The key is the 60 that the set was made with, not the edited 70, and the file can still be
    // read, so the failed save did not cut it short.
    EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, 60);
}

TEST_F(SampleEditorTest, AfterTheEditorClosesTheLoopPlaysItsCrossfade) {
    // A loop whose ends do not meet in phase: without its crossfade it clicks at every turn.
    for (const bool crossfaded : {true, false}) {
        SCOPED_TRACE(crossfaded);
        const auto name = crossfaded ? "Faded" : "Plain";
        const auto sampleName = makeSet(name, {{"tone.wav", 57}}, 1.5);
        engine().loadOscillatorSample(slot, sampleName);
        open(sampleName);
        auto& zone = settings().variations[0].zones[0];
        zone.loopOn = 1;
        zone.loopStart = 22050 + 37;
        zone.crossfadeOn = crossfaded ? 1 : 0;
        // A tenth of a second at 44.1 kHz. The fade lies before the loop start, here from frame
        // 17677 to 22087, so the loop start has to leave room for it.
        zone.crossfade = 4410;
        pumpMessages(300);
        layers().closeSampleEditor();
        // The saved set reaches the slot through the engine's task queue.
        finishEngineTasks();
        juce::MidiBuffer note;
        // Note 57 is the zone's root key, so the tone plays at its recorded pitch.
        note.addEvent(juce::MidiMessage::noteOn(1, 57, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 3.5, note);
        engine().reset(true);
        // The span leaves out the start of the note and the end of the recording. If the zone runs
        // to the end of its 1.5 s of audio, the loop is about one second long and turns near 1.5 s
        // and 2.5 s, both inside the span.
        const auto click = worstClick(played.left, defaultRate, 1.0, 3.4);
        // Compares two truths, so each run has its own demand: at most 12 dB with the crossfade,
        // and more than 12 dB without it. The plain run proves that the measurement does find the
        // click.
        EXPECT_EQ(click.decibels > 12.0, !crossfaded)
            << click.decibels << " dB at " << click.seconds;
    }
}

} // namespace
} // namespace Kivo::test
