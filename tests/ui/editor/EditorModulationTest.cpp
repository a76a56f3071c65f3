// Modulation and keys in the product's editor: a source dropped on a dial of a page is written,
// shown and heard; live values reach only the page that shows; each key-hook mode binds its keys,
// a command reaches the pattern editor whose frame has the focus, and other keys go to the host.

#include "modulation/DestIds.h"
#include "services/Preferences.h"
#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/commands/CommandTargets.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/modulation/GUI_ModulationDragSource.h"

#include <atomic>
#include <thread>

namespace Kivo::test {
namespace {

using Scope = GUI_ModulationDragSource::Scope;

// Puts one dial on the layers page and one on the routing page, so that a test can tell what
// reaches the page that shows from what reaches a hidden one.
struct EditorModulation : EditorTest {
    EditorModulation() {
        // The sets below are built over *editor, and the dials go into its pages, so it has to be
        // open first.
        openEditor();
        // Registered by sets, as the pages register theirs, which hold the dials' rings.
        for (auto [dial, set, page, id] :
             {std::tuple{&onLayers, &layersPage, PageId::layers, "l1Pan"},
              std::tuple{&onRouting, &routingPage, PageId::routing, "l1Vol"}}) {
            // The page takes the dial as a child without owning it; the fixture keeps it.
            front().getPage(page).getComponent().addAndMakeVisible(*dial);
            dial->setBounds(200, 200, 48, 48);
            // The cast relies on PageId and ModulationPage numbering these pages alike.
            set->emplace(*editor, ModulationPage(int(page)));
            (*set)->registerTarget(*dial, *lookUpModDest(id));
        }
    }
    // The sets go first, while the dials they registered and the editor they were built over still
    // exist; the base class closes the editor after that.
    ~EditorModulation() override {
        layersPage.reset();
        routingPage.reset();
    }

    /// Left and right level of what the engine plays now.
    std::pair<double, double> play(double seconds, juce::MidiBuffer midi = {}) {
        // Only the second half is measured, so that the start of a note or of a change stays out
        // of the level: play(0.3) compares 0.15 s to 0.3 s. Without MIDI, notes held from earlier
        // calls go on sounding.
        const auto played = playStereo(*processor, seconds, midi);
        return {rms(slice(played.left, seconds / 2, seconds)),
                rms(slice(played.right, seconds / 2, seconds))};
    }

    /// Left and right level of a note held from now on.
    std::pair<double, double> playANoteOnTheLayersPage() {
        // No note-off follows, so a later play() without MIDI hears this same note and can be
        // compared with the levels returned here.
        front().showPage(PageId::layers);
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        return play(0.3, note);
    }

    // Drops a global source by calling the dial's target methods directly, without a mouse drag. A
    // failed ASSERT in here leaves only this helper, and the calling test goes on.
    void drop(GUI_Dial& dial, const char* name) {
        juce::Component handle;
        // The description becomes a juce::var, which counts references and so frees the new object
        // along with details.
        const juce::DragAndDropTarget::SourceDetails details(
            new GUI_ModulationDragSource(Scope::global, name, 0), &handle, {});
        ASSERT_TRUE(dial.isInterestedInDragSource(details));
        dial.itemDropped(details);
    }

    GUI_Dial onLayers, onRouting;
    // Optional, because a set can only be built once the constructor has opened the editor.
    std::optional<BindingSet> layersPage, routingPage;
};

// Follows one drop from the row it writes, through the ring that shows it, to the change in the
// stereo levels, then checks where live values go.
TEST_F(EditorModulation, ASourceDroppedOnADialOfAPageIsWrittenShownAndHeard) {
    const auto [left, right] = playANoteOnTheLayersPage();
    // A silent note would make the ratios below meaningless.
    ASSERT_GT(left, 1e-4);

    // With the wheel at its top, the row's whole depth acts on the destination.
    engine().image().modWheel = 1.0f;
    auto& rows = engine().image().modSlots;
    // Found before the drop, as the first row without a destination is the one that the drop
    // should fill. Since rows is a reference, free shows what the drop writes.
    const auto free =
        std::ranges::find_if(rows, [](auto& row) { return namesNothing(row.destination); });
    ASSERT_NE(free, rows.end());
    drop(onLayers, "mod wheel");

    EXPECT_EQ(free->destination, "l1Pan");
    EXPECT_TRUE(onLayers.getRing().isVisible());
    EXPECT_TRUE(onLayers.getRing().isEnabled());
    EXPECT_EQ(onLayers.getRing().getTextFromValue(onLayers.getRing().getValue()),
              "mod wheel: +127");
    // The first note is still held, so only the new row differs. If left and right were equal
    // before, their ratio must now be below 0.3.
    const auto [leftAfter, rightAfter] = play(0.3);
    EXPECT_LT(leftAfter / rightAfter, 0.3 * left / right) << "the wheel pans the layer right";

    // The front panel's tick hands live values to the page that shows, and to no other.
    drop(onRouting, "mod wheel");
    front().tick();
    // A full wheel at the depth of +127 comes out as 1.
    EXPECT_NEAR(onLayers.getModulationValue(), 1.0f, 1e-4f);
    // Exactly 0, since the hidden page's dial has been handed no value, although its row is
    // already there.
    EXPECT_EQ(onRouting.getModulationValue(), 0.0f);
    front().showPage(PageId::routing);
    front().tick();
    EXPECT_NEAR(onRouting.getModulationValue(), 1.0f, 1e-4f);
}

TEST_F(EditorModulation, TheRingsDepthOfALayersRowIsHeard) {
    // The ring of a page's dial edits the row that a layer's source was dropped into.
    const auto [left, right] = playANoteOnTheLayersPage();
    ASSERT_GT(left, 1e-4);
    juce::Component handle;
    const juce::DragAndDropTarget::SourceDetails details(
        new GUI_ModulationDragSource(Scope::layer, "env1", 0), &handle, {});
    ASSERT_TRUE(onLayers.isInterestedInDragSource(details));
    onLayers.itemDropped(details);
    auto& ring = onLayers.getRing();
    // The address of the depth in the row that the drop filled, kept so that the ring's edit can
    // be checked in the engine's own data.
    const auto* depth = ring.getBoundAddress();
    ASSERT_NE(depth, nullptr);
    const auto [panned, pannedRight] = play(0.3);
    // Makes sure that the envelope pans at all; otherwise a depth of 0 would prove nothing below.
    ASSERT_LT(panned / pannedRight, 0.5 * left / right) << "the envelope pans the layer right";

    // Notifies synchronously, so that the row already holds the new depth on the next line.
    ring.setValue(0.0, juce::sendNotificationSync);
    EXPECT_EQ(*depth, 0);
    // The row has changed, but the sound takes up a moved control only when a timer commits it.
    waitForCommit();
    const auto [centred, centredRight] = play(0.3);
    // The balance has to come back to within 5 % of the first one: a ratio of 1 allows 0.95 to
    // 1.05.
    EXPECT_NEAR(centred / centredRight, left / right, 0.05 * left / right)
        << "the ring's depth of 0 took the envelope's pan away";
}

TEST_F(EditorModulation, ADropIsAStepToUndo) {
    // The step that the editor's first refresh asked for, which the drop's own would join.
    waitForUndoStep();
    // A copy, not a reference as in the first test, so that it keeps the rows as they were before
    // the drop.
    const auto rows = engine().image().modSlots;
    drop(onLayers, "LFO1");
    ASSERT_NE(std::memcmp(&rows, &engine().image().modSlots, sizeof(rows)), 0);
    // The undo step is taken later by a timer, so undoing at once could find nothing to undo.
    ASSERT_TRUE(pumpUntil([&] { return engine().canUndo(); }));
    pumpMessages(100);
    editor->undo();
    // The rows are back as soon as undo() returns, byte for byte; the ring follows on a later turn
    // of the loop, hence the wait below.
    EXPECT_EQ(std::memcmp(&rows, &engine().image().modSlots, sizeof(rows)), 0);
    EXPECT_TRUE(pumpUntil([&] { return !onLayers.getRing().isEnabled(); }))
        << "the ring follows the restored rows";
}

// Writes a row straight into the engine's image, which tells no control about it; the ring stays
// off until refreshAll() reads the rows again.
TEST_F(EditorModulation, AFullRefreshShowsRowsThatArrivedAnotherWay) {
    auto& row = engine().image().modSlots[3];
    row.destination.assign("l1Pan");
    // The row holds its destination both by name and by index, and the two have to agree.
    row.destinationIndex = uint16_t(*lookUpModDest("l1Pan"));
    row.source = 1;
    row.amount = -40;
    EXPECT_FALSE(onLayers.getRing().isEnabled());
    front().refreshAll();
    EXPECT_TRUE(onLayers.getRing().isEnabled());
    // The ring is bound to this very row and shows its amount unscaled, -40 as -40.0.
    EXPECT_EQ(onLayers.getRing().getBoundAddress(), &row.amount);
    EXPECT_EQ(onLayers.getRing().getValue(), -40.0);
}

// Repeats a drop and a close in the middle of a drag, while another thread keeps calling
// processBlock.
TEST_F(EditorTest, ClosesCleanlyDuringAModulationDropWhileAudioPlays) {
    std::atomic<bool> playing = true;
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        // The note goes into the first block only; with the buffer cleared, later blocks just let
        // it sound on.
        while (playing) {
            processor->processBlock(block, midi);
            midi.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const int cutoff = *lookUpModDest("l1Cut");
    for (int i = 0; i < 20; ++i) {
        openEditor();
        // On the heap, so that it can be destroyed before the editor closes.
        auto dial = std::make_unique<GUI_Dial>();
        front().getPage(PageId::layers).getComponent().addAndMakeVisible(*dial);
        editor->registerModulationTarget(*dial, cutoff, ModulationPage::layers);
        front().showPage(PageId::layers);
        juce::Component handle;
        front().addAndMakeVisible(handle);
        // Nothing ends this highlight, so the tick and the close below both happen with a drag
        // under way.
        front().beginDragHighlight(handle);
        const juce::DragAndDropTarget::SourceDetails details(
            new GUI_ModulationDragSource(Scope::layer, "LFO1", 0), &handle, {});
        dial->itemDropped(details);
        front().tick();
        // The page's controls go with it, and the drag is still under way.
        dial.reset();
        closeEditor();
        // Gives messages that were posted before the close a turn to arrive once the editor is
        // gone.
        pumpMessages(2);
    }
    // The flag has to fall before the join, or the loop would never end. After the join, no block
    // plays while the rows are counted.
    playing = false;
    audio.join();
    int rows = 0;
    // A layer source dropped on l1Cut lands in the first layer's own rows, where the destination
    // is named without its layer, as Cut. Of the 20 drops 14 leave a row, and the last six add
    // none.
    for (const auto& row : engine().image().layers[0].modSlots)
        rows += row.destination == "Cut" ? 1 : 0;
    EXPECT_EQ(rows, 14) << "every drop took a row until all were taken";
}

/// Stands for a pattern editor inside its focus frame, on the arpeggiator page.
struct PatternEditor : juce::Component, juce::ApplicationCommandTarget {
    explicit PatternEditor(EditorContext& context) : editor(context) {}
    // Hands commands that this target does not list, such as undo, on to whatever the editor names
    // next.
    juce::ApplicationCommandTarget* getNextCommandTarget() override {
        return editor.getNextCommandTargetAfter(*this);
    }
    void getAllCommands(juce::Array<juce::CommandID>& commands) override {
        commands.add(commandId(EditorCommand::moveUp));
        commands.add(commandId(EditorCommand::remove));
    }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override {
        fillEditorCommandInfo(id, info);
    }
    // Returning true tells JUCE that the command is done, so it is offered to no further target.
    bool perform(const InvocationInfo& invocation) override {
        performed.add(invocation.commandID);
        return true;
    }
    EditorContext& editor;
    juce::Array<juce::CommandID> performed;
};

// Takes the keyboard focus on behalf of the pattern editor inside it, which never asks for focus
// itself.
struct Frame : juce::Component, CommandFocusFrame {
    Frame() { setWantsKeyboardFocus(true); }
};

// A press returns whether the editor used the key; false means that it is left to the host. The
// same keys are tried with the focus inside and outside the frame, then under other key-hook
// modes.
TEST_F(EditorModulation, KeysGoToTheFocusedPatternEditorAndTheRestToTheHost) {
    Frame frame;
    PatternEditor pattern(*editor);
    auto* page = &front().getPage(PageId::arpeggiator).getComponent();
    page->addAndMakeVisible(frame);
    frame.setBounds(100, 100, 400, 300);
    frame.addAndMakeVisible(pattern);
    pattern.setBounds(10, 10, 380, 280);
    editor->registerCommandTarget(pattern, pattern);
    editor->setupKeyMappings();
    // JUCE gives the focus only to a component that is showing, so the page comes to the front
    // before the frame grabs it.
    front().showPage(PageId::arpeggiator);

    frame.grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));
    EXPECT_TRUE(window.press(juce::KeyPress::backspaceKey));
    EXPECT_EQ(pattern.performed, (juce::Array<juce::CommandID>{commandId(EditorCommand::moveUp),
                                                               commandId(EditorCommand::remove)}));
    EXPECT_TRUE(window.press('Z', ctrl)) << "undo counts as done, even with nothing to undo";
    EXPECT_FALSE(window.press('X')) << "a key that the editor does not use";
    EXPECT_FALSE(window.press('Z', ctrl | alt));

    // On the same page but outside the frame, so that only the place of the focus differs.
    juce::Component elsewhere;
    elsewhere.setWantsKeyboardFocus(true);
    page->addAndMakeVisible(elsewhere);
    elsewhere.setBounds(600, 100, 100, 100);
    elsewhere.grabKeyboardFocus();
    // Without this, the unused key below could just mean that nothing had the focus.
    ASSERT_TRUE(elsewhere.hasKeyboardFocus(false));
    EXPECT_FALSE(window.press(juce::KeyPress::upKey)) << "no frame has the focus";

    engine().getPreferences().keyHookMode = KeyHookMode::arrowsOnly;
    editor->setupKeyMappings();
    // Back in the frame, so that a refused key is down to the mode and not to the focus.
    frame.grabKeyboardFocus();
    EXPECT_FALSE(window.press('Z', ctrl)) << "this mode leaves undo to the host";
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));

    engine().getPreferences().keyHookMode = KeyHookMode::none;
    editor->setupKeyMappings();
    EXPECT_FALSE(window.press(juce::KeyPress::upKey));
    engine().getPreferences().keyHookMode = KeyHookMode::all;

    // The pattern is a local that goes before the fixture's editor does, so its registration has
    // to end here.
    editor->unregisterCommandTarget(pattern);
}

} // namespace
} // namespace Kivo::test
