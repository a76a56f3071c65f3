// The modulation pop-up: lists the rows of a destination from the preset's matrix and then its
// layer's or group's, edits them at once, deletes them safely and closes itself when it empties.

#include "modulation/DestIds.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/pages/modulation/ModulationPage.h"

#include <atomic>
#include <set>
#include <thread>

namespace Kivo::test {
namespace {

// Opens an editor on its modulation page and empties the preset's matrix, so that the rows a
// pop-up lists are the ones a test has written. A test writes records straight into the engine's
// image, opens the pop-up for a destination, works its controls and reads the same image back.
// Clicks and closing arrive through the message loop, so it is pumped before their results are
// checked. A last test opens and closes whole editors while a second thread plays.
struct ModPopup : EditorTest {
    ModPopup() {
        openEditor();
        front().showPage(PageId::modulation);
        page = dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
        auto& preset = engine().image();
        for (auto& slot : preset.modSlots)
            slot = MODMATRIX_SLOT{};
        // Ids count layers from one and the array from zero: layers[3] is the layer that "l4Pan"
        // names.
        preset.layers[3].properties.enabled = 1;
        // The main group, whose destinations start with "xM".
        preset.fxGroups[16].properties.enabled = 1;
    }

    // The matrix keeps a destination twice, as text and as index; both come from the same id here
    // so that they agree. The amount is not zero, so that a deletion shows as a change.
    void setGlobal(int slot, const char* id, int8_t source) {
        auto& row = engine().image().modSlots[size_t(slot)];
        row.destination.assign(id);
        row.destinationIndex = uint16_t(findModDest(id));
        row.source = source;
        row.amount = 50;
    }

    // Returns the pop-up the page holds after the request, or null if it holds none. The page must
    // have been found, which is why the tests assert it first.
    GUI_ModPopup* open(const char* id) {
        front().showModulationPopup(findModDest(id));
        return page->getModulationPopup();
    }

    // Null if the page is of another type. A constructor cannot hold an ASSERT, so each test
    // checks it.
    GUI_Modulation* page = nullptr;
};

TEST_F(ModPopup, ListsTheMatrixRowsFirstThenThoseOfTheLayer) {
    ASSERT_NE(page, nullptr);
    auto& layerSlots = engine().image().layers[3].modSlots;
    // A layer's row names its destination without the layer: "Pan" in layers[3] is "l4Pan" in the
    // matrix. The row to "Vol" must not be listed, which leaves two rows: slot 7 of the matrix,
    // then slot 2 of the layer.
    layerSlots[2].source.assign("env2");
    layerSlots[2].destination.assign("Pan");
    layerSlots[5].source.assign("LFO1");
    layerSlots[5].destination.assign("Vol");
    setGlobal(7, "l4Pan", int8_t(GlobalSource::macro1));
    auto* popup = open("l4Pan");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getRows().size(), 2u);
    EXPECT_EQ(popup->getRows()[0]->label.getText(), "macro1");
    EXPECT_EQ(popup->getRows()[1]->label.getText(), "env2");

    // Edits reach the slot at once.
    popup->getRows()[1]->depth.setValue(-20, juce::sendNotificationSync);
    // No pumping is needed here: the synchronous notification has reached the slot before setValue
    // returns.
    EXPECT_EQ(layerSlots[2].amount, -20);
    popup->getRows()[0]->power.triggerClick();
    // triggerClick only posts the click; the button acts once the loop runs.
    pumpMessages(20);
    EXPECT_EQ(engine().image().modSlots[7].enabled, 0);
    EXPECT_FALSE(popup->getRows()[0]->label.isEnabled()) << "the switch greys the row";
}

TEST_F(ModPopup, MainGroupDestinationsFindTheGroupsRows) {
    ASSERT_NE(page, nullptr);
    const auto mainId = juce::String(*modDestId(destIndex(mainFxGroup, GroupDest(0))));
    ASSERT_TRUE(mainId.startsWith("xM"));
    auto& slot = engine().image().fxGroups[16].modSlots[1];
    slot.source.assign("LFO2");
    // The group's own row leaves out the two characters "xM", as a layer's row leaves out its
    // prefix.
    slot.destination.assign(mainId.substring(2));
    auto* popup = open(mainId.toRawUTF8());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getRows().size(), 1u);
    EXPECT_TRUE(popup->getRows()[0]->isEffectGroup);
    // The owner counts within its kind, so 16 means the main group only together with
    // isEffectGroup.
    EXPECT_EQ(popup->getRows()[0]->owner, 16);
}

TEST_F(ModPopup, AnUnusedOrUnknownDestinationOpensEmptyAndStays) {
    ASSERT_NE(page, nullptr);
    auto* popup = open("l1Vol");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getRows().empty());
    EXPECT_NE(popup->getName(), "modulation sources") << "titled with the destination";
    // The body says why it is empty: its middle holds more than the box's own colour.
    const auto picture = snapshot(*popup);
    // A quarter of the width goes from each side, which leaves the middle half, away from the
    // borders.
    const auto middle = popup->getLocalBounds().reduced(GUI_ModPopup::width / 4, 60);
    std::set<uint32_t> colours;
    for (int y = middle.getY(); y < middle.getBottom(); ++y)
        for (int x = middle.getX(); x < middle.getRight(); ++x)
            colours.insert(picture.getPixelAt(x, y).getARGB());
    // A flat fill would give a single colour; drawn text adds the blended shades of its edges.
    EXPECT_GT(colours.size(), 2u) << "a blank box";
    // Time for a pop-up that took "no rows" for "the last row deleted" to close itself by mistake.
    pumpMessages(50);
    EXPECT_EQ(page->getModulationPopup(), popup);

    // An index past the end of the table still opens a box, under the general title that a known
    // destination replaces.
    front().showModulationPopup(numModDests + 5);
    ASSERT_NE(page->getModulationPopup(), nullptr);
    EXPECT_EQ(page->getModulationPopup()->getName(), "modulation sources");
}

TEST_F(ModPopup, DeletingRowsRebuildsAndTheLastOneClosesIt) {
    ASSERT_NE(page, nullptr);
    setGlobal(2, "l1Pan", 1);
    setGlobal(9, "l1Pan", 24);
    auto& footer = dynamic_cast<GUI_Footer&>(front().getFooter().getComponent());
    // The rows were written behind the footer's back, so its marks are brought up to date by hand.
    // After the deletions no such call is made: the pop-up's own edit has to clear the mark.
    footer.refreshMacroMarks();
    ASSERT_TRUE(footer.macros.isInUse(0));
    auto* popup = open("l1Pan");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getRows().size(), 2u);
    popup->getRows()[0]->remove.triggerClick();
    pumpMessages(30);
    // Deleting moves no other record: slot 2 stays in place and goes back to a blank row, its
    // amount from 50 to 0.
    const auto& deleted = engine().image().modSlots[2];
    EXPECT_EQ(deleted.destination, "---");
    EXPECT_EQ(deleted.enabled, 1);
    EXPECT_EQ(deleted.amount, 0);
    // The same pop-up stays and only its rows are built anew, so a row pointer must not be kept
    // across a deletion; the rows are fetched again below.
    ASSERT_EQ(page->getModulationPopup(), popup);
    ASSERT_EQ(popup->getRows().size(), 1u);

    popup->getRows()[0]->remove.triggerClick();
    EXPECT_TRUE(pumpUntil([&] { return page->getModulationPopup() == nullptr; }));
    EXPECT_FALSE(footer.macros.isInUse(0)) << "the deleted row took the macro's mark along";
}

TEST_F(ModPopup, ClosesByItsButtonAndKeepsInsideTheEditor) {
    ASSERT_NE(page, nullptr);
    auto* popup = open("l1Pan");
    ASSERT_NE(popup, nullptr);
    const auto* content = popup->getParentComponent();
    ASSERT_NE(content, nullptr);
    // The pop-up's bounds are relative to its parent, so they compare directly with the parent's
    // size.
    EXPECT_LE(popup->getRight(), content->getWidth() - GUI_ModPopup::edgeMargin);
    EXPECT_LE(popup->getBottom(), content->getHeight() - GUI_ModPopup::edgeMargin);
    popup->getCloseButton().triggerClick();
    EXPECT_TRUE(pumpUntil([&] { return page->getModulationPopup() == nullptr; }));
}

TEST_F(ModPopup, APressOutsideClosesItAndReachesNothingBehind) {
    ASSERT_NE(page, nullptr);
    struct Probe : juce::Component {
        void mouseDown(const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    } behind;
    // At the editor's right edge, which the pop-up always keeps clear of.
    auto* content = page->findParentComponentOfClass<SkinSupport>();
    ASSERT_NE(content, nullptr);
    // Half the margin wide, so the pop-up, which ends at least a whole margin from the right edge,
    // cannot cover the probe.
    constexpr int side = GUI_ModPopup::edgeMargin / 2;
    content->addAndMakeVisible(behind);
    behind.setBounds(content->getWidth() - side, content->getHeight() / 2, side, side);
    window.click(behind);
    // Proves that the probe can be hit at all; otherwise an unchanged count later would say
    // nothing about the pop-up.
    ASSERT_EQ(behind.presses, 1);

    auto* popup = open("l1Pan");
    ASSERT_NE(popup, nullptr);
    // A plug-in host cannot close an editor over what is modal to the toolkit.
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    window.click(*popup);
    pumpMessages(20);
    EXPECT_EQ(page->getModulationPopup(), popup) << "a press inside keeps it open";
    window.click(behind);
    EXPECT_TRUE(pumpUntil([&] { return page->getModulationPopup() == nullptr; }));
    EXPECT_EQ(behind.presses, 1) << "the press outside only closed the pop-up";
    window.click(behind);
    EXPECT_EQ(behind.presses, 2) << "the editor takes presses again once it has gone";
    content->removeChildComponent(&behind);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

// Twenty editors come and go on the message thread while one processor plays on another, so
// closing meets a running audio thread each time.
TEST_F(EditorTest, ClosesCleanlyWithThePopupAndAMatrixMenuOpenWhileNotesPlay) {
    // Shared by both threads, hence atomic.
    std::atomic<bool> playing = true;
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        while (playing) {
            processor->processBlock(block, midi);
            // The note-on goes into the first block only; with no note-off after it, the note is
            // held through all the rounds.
            midi.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int i = 0; i < 20; ++i) {
        openEditor();
        front().showPage(PageId::modulation);
        auto* page =
            dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
        ASSERT_NE(page, nullptr);
        front().showModulationPopup(findModDest("l1Cut"));
        // Even rounds also open a destination menu, on rows 0, 2, 4 and so on up to 18; odd rounds
        // close with the pop-up alone.
        if (i % 2 == 0)
            page->matrix.getList().getEntry(i % 24)->dst.showPopup();
        front().tick();
        if (auto* popup = page->getModulationPopup())
            popup->tick();
        pumpMessages(2);
        closeEditor();
        // Lets messages that were still queued when the editor closed arrive after it has gone.
        pumpMessages(2);
    }
    // Must come before the join, which would otherwise wait for ever.
    playing = false;
    audio.join();
}

} // namespace
} // namespace Kivo::test
