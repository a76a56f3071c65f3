/*
 * Drives the header of an open editor and checks both directions: clicks, texts and dial moves
 * have to reach the engine, and changes made in the engine have to show in the header after a
 * refresh or a timer step. Work that arrives through the message loop is pumped before it is
 * checked, while timer steps and progress messages are called directly so that no test waits for
 * them. Where sound matters, the processor plays a note and its level is measured. One test starts
 * from the plain editor fixture because it has to act before the editor opens.
 */
#include "engine/Messages.h"
#include "engine/ProcessorFixture.h"
#include "engine/tasks/EventFIFO.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/widgets/EngineContext.h"

namespace Kivo::test {
namespace {

struct HeaderBar : EditorTest {
    HeaderBar() { openEditor(); }

    GUI_Header& header() { return dynamic_cast<GUI_Header&>(front().getHeader()); }
    // Searches the header's list of buttons and page ids. A page without a button throws, which
    // fails the test with a clear reason and spares the callers a null check.
    juce::Button& pageButton(PageId page) {
        for (auto& [button, id] : header().pageButtons)
            if (id == page)
                return button;
        throw std::logic_error("no button for the page");
    }
    /// The level of what a held note plays now.
    double level() {
        // Measures from 0.2 to 0.4 seconds, after the note's start. The 0.3 seconds played with
        // all notes off let the note end, so that a second call does not hear the first one's
        // tail.
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.4, note);
        playStereo(*processor, 0.3, [] {
            juce::MidiBuffer off;
            off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
            return off;
        }());
        return rms(slice(played.left, 0.2, 0.4));
    }
};

TEST_F(HeaderBar, ThePageButtonsShowTheirPagesAndFollowPagesChosenElsewhere) {
    for (const auto page : {PageId::routing, PageId::layers, PageId::instance, PageId::librarian}) {
        // A triggered click is posted to the message loop, so the page changes only once the loop
        // has run.
        pageButton(page).triggerClick();
        pumpMessages(10);
        EXPECT_EQ(front().getCurrentPageId(), page);
        EXPECT_TRUE(pageButton(page).getToggleState());
    }
    // This page is chosen through the editor and not by a button, so the header has to switch the
    // new button on and the old one off by itself.
    editor->showPage(PageId::arpeggiator);
    EXPECT_TRUE(pageButton(PageId::arpeggiator).getToggleState());
    EXPECT_FALSE(pageButton(PageId::librarian).getToggleState());

    // The shown page's button stays on when clicked again.
    pageButton(PageId::arpeggiator).triggerClick();
    pumpMessages(10);
    EXPECT_TRUE(pageButton(PageId::arpeggiator).getToggleState());
    EXPECT_EQ(front().getCurrentPageId(), PageId::arpeggiator);
}

TEST_F(HeaderBar, CategoryAndNameShowAndStoreTheTwoPartsOfThePresetsName) {
    auto& name = engine().image().properties.name;
    name.assign("BA Deep Growl");
    // The name was written straight into the preset, so the fields show it only after a refresh.
    // "BA Deep Growl" splits after its first two letters and a space, into "BA" and "Deep Growl".
    editor->getDirectMemory().refreshAll();
    EXPECT_EQ(header().category.getText().substring(0, 2), "BA");
    EXPECT_EQ(header().name.getText(), "Deep Growl");

    constexpr int arpeggio = 1; // "AR Arpeggio"
    // Each field replaces only its own part: the category turns "BA" into "AR", then the name
    // turns "Deep Growl" into "Night Pluck". Neither edit may lose the other.
    header().category.setSelectedItemIndex(arpeggio, juce::sendNotificationSync);
    header().name.setText("Night Pluck", true);
    pumpMessages(20);
    EXPECT_EQ(name.toString(), juce::String("AR Night Pluck"));

    // A stored state keeps both, and gives them back.
    const auto state = engine().getChunk(true);
    // Another name is put in place first, so the old one can only come back from the stored state.
    name.assign("LD Saw Init");
    ASSERT_TRUE(engine().setChunk(state, true));
    EXPECT_EQ(engine().image().properties.name.toString(), juce::String("AR Night Pluck"));
}

TEST_F(HeaderBar, ANameLongerThanItsFieldIsCutBetweenCharacters) {
    // 59 ASCII bytes and two-byte characters: the field keeps 60 bytes and a terminating zero.
    const auto text =
        juce::String::repeatedString("a", 59) + juce::String::fromUTF8("\xc3\xa9\xc3\xa9");
    header().name.setText(text, true);
    pumpMessages(20);
    const auto stored = engine().image().properties.name.toString();
    // The first three characters are the category and its space. With them the stored name has 3 +
    // 59 = 62 bytes, within the limit of 63.
    EXPECT_EQ(stored.substring(3), juce::String::repeatedString("a", 59));
    EXPECT_TRUE(stored.toStdString().size() <= 63);
}

TEST_F(HeaderBar, PresetButtonsSendTheirCommandsThroughTheEventQueue) {
    struct Case {
        juce::Button* button;
        EngineEvent event;
    };
    for (const auto& [button, event] : {Case{&header().previous, EngineEvent::previousPreset},
                                        Case{&header().next, EngineEvent::nextPreset},
                                        Case{&header().random, EngineEvent::randomPreset}}) {
        // Until the message loop runs, the command waits in the queue.
        button->onClick();
        // Taking the event out here does two things: it shows which command was queued, and it
        // leaves the queue empty for the next button.
        EXPECT_EQ(engine().getEditorEvents().pop(), event);
    }
}

TEST_F(HeaderBar, TheOutputDialSetsTheLevelThatIsHeard) {
    const double before = level();
    // There has to be sound before the dial moves, otherwise the silence afterwards would say
    // nothing about the dial.
    ASSERT_GT(before, 1e-4);
    header().output.setValue(header().output.getMinimum(), juce::sendNotificationSync);
    pumpMessages(20);
    EXPECT_EQ(engine().image().properties.outputLevel, 0);
    // Less than a hundredth of the level means a drop of more than 40 dB.
    EXPECT_LT(level(), before * 0.01);
}

TEST_F(HeaderBar, UndoAndRedoAreHalfShownAndIdleWhileThereIsNothingToDo) {
    header().updateUndoButtons();
    // Whether a redo exists at the start is not assumed. The button is compared with what the
    // engine says, and an alpha of 0.5 stands for nothing to redo.
    EXPECT_EQ(header().redoButton.isEnabled(), engine().canRedo());
    EXPECT_NEAR(header().redoButton.getAlpha(), engine().canRedo() ? 1.0f : 0.5f, 0.01f);

    engine().image().properties.name.assign("LD Changed");
    // The undo step is taken after the name has changed, so there is something to go back to.
    engine().pushUndoStep(false);
    header().updateUndoButtons();
    ASSERT_TRUE(header().undoButton.isEnabled());
    header().undoButton.triggerClick();
    // The undo runs after the click has passed through the message loop, so the test waits until
    // the engine offers a redo before it updates the buttons.
    ASSERT_TRUE(pumpUntil([&] { return engine().canRedo(); }));
    header().updateUndoButtons();
    EXPECT_TRUE(header().redoButton.isEnabled());
    EXPECT_NEAR(header().redoButton.getAlpha(), 1.0f, 0.01f);
}

TEST_F(HeaderBar, TheLoadingBarShowsWhileTheWorkerLoadsOrSaves) {
    EXPECT_FALSE(header().progress.isVisible());
    front().actionListenerCallback(Message::showProgress);
    EXPECT_TRUE(header().progress.isVisible());
    EXPECT_FLOAT_EQ(header().progress.getProgress(), 0.0f);
    front().actionListenerCallback(Message::hideProgress);
    // The bar counts as hidden at once, although the animator is still fading its picture out.
    // Visibility alone therefore does not tell that the fade is over.
    EXPECT_FALSE(header().progress.isVisible());
    EXPECT_TRUE(juce::Desktop::getInstance().getAnimator().isAnimating()) << "it fades out";
    // Progress that starts again during the fade has to bring the bar back at full strength, not
    // at the alpha the fade had reached.
    front().actionListenerCallback(Message::showProgress);
    EXPECT_TRUE(header().progress.isVisible());
    EXPECT_FLOAT_EQ(header().progress.getAlpha(), 1.0f);
}

TEST_F(HeaderBar, TheLoadingBarTellsHowManyOfTheSamplesHaveBeenRead) {
    const SampleLibrary library;
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), {{toFrames(sine(440, 0.1, 0.5))}, 69});
    engine().image().oscillators[0].type = OscillatorType::sample;
    engine().loadOscillatorSample(0, "Pack/Tone");
    // The sample was already loaded once by the line above. Clearing the counts leaves only the
    // reading that the state below causes, so one sample out of one gives 1.0.
    engine().resetLoadProgress();
    setState(*processor, stateOf(*processor)); // reads the sample again, as a load does
    front().actionListenerCallback(Message::showProgress);
    header().timerStep();
    EXPECT_FLOAT_EQ(header().progress.getProgress(), 1.0f);
    engine().resetLoadProgress();
    // With no samples to count, the share has no meaning, and the bar has to show 0.
    header().timerStep();
    EXPECT_FLOAT_EQ(header().progress.getProgress(), 0.0f) << "no sample is being read";
}

TEST_F(HeaderBar, TheMeterFollowsTheOutput) {
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{110}), 0);
    playStereo(*processor, 0.3, note);
    // The meter is read after one timer step, called by hand once the note has been played.
    header().timerStep();
    EXPECT_GT(header().meter.getLitSegments(0), 0);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(EditorTest, TheHeadersLayoutAndColoursLogNothing) {
    // The capture has to exist before the editor opens, since the header is first laid out and
    // coloured while opening. The extra call to resized repeats the layout under the same capture.
    const LogCapture log;
    openEditor();
    front().getHeader().getComponent().resized();
    // Only lines that contain "hdr" count, so warnings from other parts of the editor do not fail
    // this test.
    for (const auto level : {LogLevel::warning, LogLevel::error})
        for (const auto& line : log.lines(level))
            EXPECT_FALSE(juce::String(line).contains("hdr")) << line;
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(HeaderBar, TheHeartMarksTheCurrentPresetAndFollowsTheLikes) {
    const TempFolder folder;
    const auto file = folder.file("Leads").getChildFile("LD Bright.fxp");
    // Setting the file is enough to give the preset a name. No preset is loaded, and the like is
    // looked up by that name.
    processor->getPresetIO().setPresetFile(file);
    const auto name = processor->getPresetIO().getPresetName();
    auto& catalogue = engine().getPresetCatalogue();
    // The click toggles, so it only leads to a like when the preset is not liked beforehand.
    ASSERT_FALSE(catalogue.isLiked(name));
    header().like.triggerClick();
    pumpMessages(10);
    EXPECT_TRUE(catalogue.isLiked(name));
    EXPECT_TRUE(header().like.getToggleState());

    // This change bypasses the button, so the heart follows only when the header is refreshed.
    catalogue.toggleLike(name);
    header().refresh();
    EXPECT_FALSE(header().like.getToggleState());
}

} // namespace
} // namespace Kivo::test
