// The modulation page driven by the mouse in the product's editor: a row dragged by its grip takes
// its record along while a press on a control moves nothing; a macro's handle dragged onto a dial
// of the page writes a row that is heard; the live values are read only while the page shows; and
// the editor closes cleanly, while notes play, in the middle of each of these gestures.

#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/pages/modulation/ModulationPage.h"
#include "ui/widgets/EngineContext.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace Kivo::test {
namespace {

// Drives the modulation page with a simulated mouse and checks three places against each other:
// the records in the engine's image, the controls that show them and the values the engine puts
// out. The fixture leaves the initial sound's matrix as it is, so a test that needs an empty one
// clears it and refreshes the page. Playing and the panel's timer step are called by hand, in that
// order, so a live value is read after the sound that made it. The last test closes editors in
// mid-drag while another thread plays.
struct ModulationGestures : EditorTest {
    ModulationGestures() {
        openEditor();
        front().showPage(PageId::modulation);
        page = dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
    }

    OS_PRESET& preset() { return engine().image(); }
    // Rows and slots share their index: row(3) shows modSlots[3].
    GUI_mod_MatrixEntry& row(int index) { return *page->matrix.getList().getEntry(index); }
    // The cast is to a reference, so a footer of another type throws instead of giving null.
    GUI_Macros& macros() {
        return dynamic_cast<GUI_Footer&>(front().getFooter().getComponent()).macros;
    }

    /// Plays a held middle C for a while, then lets the front panel's timer step once.
    void playAndTick(double seconds = 0.2) {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        // Plays on the calling thread, so the blocks are finished before the panel reads the
        // engine.
        playStereo(*processor, seconds, note);
        front().tick();
    }

    /// Drags from one place to another in small steps, as a hand does.
    void dragBetween(Spot from, const juce::Component& to) {
        // Both ends are taken in screen coordinates, since the two components may have different
        // parents, such as a handle in the footer and a dial on the page.
        const auto start = from.component.getScreenPosition() + from.position;
        const auto end = to.getScreenBounds().getCentre();
        window.buttonDown(from);
        constexpr int steps = 12;
        juce::Point<int> moved;
        for (int step = 1; step <= steps; ++step) {
            // Each place is worked out from the whole way, so rounding does not add up. Over 100
            // pixels the steps reach 8, 16, 25 and at last exactly 100, by moves of 8, 8, 9 and so
            // on.
            const auto next = (end - start) * step / steps;
            window.moveBy(next - moved);
            moved = next;
        }
        window.buttonUp();
        pumpMessages(20);
    }

    GUI_Modulation* page = nullptr;
};

TEST_F(ModulationGestures, ARowDraggedByItsGripTakesItsRecordAndAPressOnAControlMovesNothing) {
    ASSERT_NE(page, nullptr);
    auto& slots = preset().modSlots;
    // Amounts 10 to 14 tell the five records apart; their destination is the same.
    for (int slot = 0; slot < 5; ++slot) {
        slots[size_t(slot)].amount = int8_t(10 + slot);
        slots[size_t(slot)].destination.assign("l1Pan");
        slots[size_t(slot)].destinationIndex = uint16_t(*lookUpModDest("l1Pan"));
    }
    // The image was written directly, so the page has to read it again.
    page->refresh();
    // A copy of the whole array, while slots goes on referring to the live one.
    const auto before = slots;

    // Row 3 by its grip, up to the top of the list.
    dragBetween(Spot(row(3).grip), row(0).grip);
    // The whole record is compared, byte by byte. The amounts 10, 11, 12, 13, 14 become 13, 10,
    // 11, 12, 14: row 3 goes on top and the three above it move down by one.
    EXPECT_EQ(std::memcmp(&slots[0], &before[3], sizeof(MODMATRIX_SLOT)), 0);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(
            std::memcmp(&slots[size_t(slot)], &before[size_t(slot - 1)], sizeof(MODMATRIX_SLOT)), 0)
            << slot;
    // The remaining 20 of the 24 records, from slot 4 on, stay untouched.
    EXPECT_EQ(std::memcmp(&slots[4], &before[4], sizeof(MODMATRIX_SLOT) * 20), 0);
    EXPECT_EQ(row(0).depth.getValue(), 13.0) << "the top row shows the moved record";

    // The same gesture begun on a row's controls edits the control and leaves the order alone.
    const auto moved = slots;
    const std::pair<const char*, juce::Component*> controls[] = {
        {"depth", &row(3).depth}, {"depth number", &row(3).depthNumber}};
    for (const auto& [what, control] : controls) {
        dragBetween(Spot(*control), row(0).grip);
        for (int slot = 0; slot < 24; ++slot)
            EXPECT_EQ(slots[size_t(slot)].destination, moved[size_t(slot)].destination)
                << what << ", slot " << slot;
        // The first five rows share a destination, so among them it is this amount that shows
        // whether a row landed on top: slot 0 must keep its 13. The amount of row 3 is not
        // compared, since the drag may edit it.
        EXPECT_EQ(slots[0].amount, moved[0].amount) << what;
        EXPECT_FALSE(page->matrix.getList().isDragging()) << what;
    }
}

TEST_F(ModulationGestures, ADraggedRowLeavesItsPlaceWhileOnlyItsImageFollowsTheMouse) {
    ASSERT_NE(page, nullptr);
    // Up from row 3 to row 0 in small steps, held there while the other rows slide aside.
    const auto start = row(3).grip.getScreenBounds().getCentre();
    const auto end = row(0).grip.getScreenBounds().getCentre();
    // The steps are written out here because dragBetween releases the button at its end, and this
    // test looks at the page while it is still held.
    window.buttonDown(Spot(row(3).grip));
    constexpr int steps = 12;
    juce::Point<int> moved;
    for (int step = 1; step <= steps; ++step) {
        const auto next = (end - start) * step / steps;
        window.moveBy(next - moved);
        moved = next;
        pumpMessages(2);
    }
    pumpMessages(300); // the rows' slide is over
    // Without a drag under way the checks of visibility below would mean nothing.
    ASSERT_TRUE(page->matrix.getList().isDragging());
    EXPECT_FALSE(row(3).isVisible()) << "the row itself would show beside its image";
    for (const int other : {0, 1, 2, 4})
        EXPECT_TRUE(row(other).isVisible()) << other;
    window.buttonUp();
    pumpMessages(20);
    // The release ends the image and brings the hidden row back, so all rows are checked, row 3
    // among them.
    for (int index = 0; index < GUI_mod_Matrix::numRows; ++index)
        EXPECT_TRUE(row(index).isVisible()) << index;
}

TEST_F(ModulationGestures, AMacrosHandleDroppedOnAnLfoDialWritesARowThatModulatesIt) {
    ASSERT_NE(page, nullptr);
    auto& slots = preset().modSlots;
    // With the matrix empty, a row to the dial's destination can only come from the drop.
    for (auto& slot : slots)
        slot = MODMATRIX_SLOT{};
    page->refresh();
    auto& speed = page->lfos[0]->speed;
    ASSERT_TRUE(speed.isShowing());

    dragBetween(Spot(macros().getMacro(0).handle), speed);
    const int speedDest = destIndex(GlobalDest::lfo1Speed);
    // Searched by destination, so the test does not depend on which free slot the drop takes.
    const auto written = std::ranges::find_if(
        slots, [&](const auto& slot) { return slot.destinationIndex == speedDest; });
    ASSERT_NE(written, slots.end()) << "the drop wrote a row";
    EXPECT_EQ(written->source, int(GlobalSource::macro1));
    // The drop has to fill in both forms of the destination, the index searched for above and this
    // text.
    EXPECT_EQ(written->destination, juce::String(*modDestId(speedDest)).toRawUTF8());
    EXPECT_TRUE(speed.getRing().isEnabled()) << "the dial shows its new modulation at once";
    // The distance from the first slot is the slot's index and so the row's. The map from ids to
    // the shown names is keyed in lower case.
    EXPECT_EQ(row(int(written - slots.begin())).dst.getText(),
              page->matrix.getIdMap().at(juce::String(*modDestId(speedDest)).toLowerCase()))
        << "the matrix shows the row";
}

TEST_F(ModulationGestures, AHandleStartsItsDragOnlyAfterFourPixelsAndEndsItsHighlightWithIt) {
    ASSERT_NE(page, nullptr);
    auto& handle = macros().getMacro(0).handle;
    // The manager is found from the handle itself, the way a control on the page would reach it.
    auto* manager = dynamic_cast<Front_ModulationManager*>(GUI_ModulationMapping::find(handle));
    ASSERT_NE(manager, nullptr);
    window.buttonDown(Spot(handle));
    window.moveBy({3, 0});
    EXPECT_FALSE(handle.isDragging()) << "three pixels are a shaky click";
    EXPECT_FALSE(manager->isDragging()) << "nothing is highlighted";
    // The distance counts from the press: 3 and 1 make the four pixels that start the drag.
    window.moveBy({1, 0});
    EXPECT_TRUE(handle.isDragging());
    EXPECT_EQ(manager->getDragSource(), &handle) << "the controls in its scope light up";
    window.buttonUp();
    pumpMessages(20);
    EXPECT_FALSE(handle.isDragging());
    EXPECT_FALSE(manager->isDragging()) << "the release puts the highlight out";
}

TEST_F(ModulationGestures, NothingIsReadWhileThePageIsHidden) {
    ASSERT_NE(page, nullptr);
    preset().modWheel = 1.0f; // drives the first row of the initial sound
    auto& meter = row(0).depth;
    auto& dot = page->lfos[0]->vis;

    front().showPage(PageId::layers);
    playAndTick();
    // The engine does put out a value for this row, so a meter still at zero shows that nobody
    // read it, not that there was nothing to read.
    ASSERT_NE(engine().getGlobalRouteOutput(0), 0.0f);
    EXPECT_EQ(meter.getModulatedValue(), 0.0f) << "hidden: the meter stays where it was";
    const float hiddenPhase = dot.getLivePhase();
    // More sound while hidden: a dot that was still being read would move on in this time.
    playAndTick(0.3);
    EXPECT_EQ(dot.getLivePhase(), hiddenPhase) << "hidden: the dot stays where it was";

    front().showPage(PageId::modulation);
    playAndTick();
    EXPECT_NEAR(meter.getModulatedValue(), engine().getGlobalRouteOutput(0), 1e-6f);
    const float shownPhase = dot.getLivePhase();
    EXPECT_GE(shownPhase, 0.0f);
    playAndTick(0.3);
    EXPECT_NE(dot.getLivePhase(), shownPhase) << "shown: the dot moves with the LFO";
}

TEST_F(ModulationGestures, ThePopupsMetersFollowTheirRows) {
    ASSERT_NE(page, nullptr);
    auto& slots = preset().modSlots;
    for (auto& slot : slots)
        slot = MODMATRIX_SLOT{};
    // The only row, so the pop-up has one meter, and it belongs to route 6.
    slots[6].destination.assign("l1Pan");
    slots[6].destinationIndex = uint16_t(*lookUpModDest("l1Pan"));
    slots[6].source = int8_t(GlobalSource::modWheel);
    slots[6].amount = 100;
    front().showModulationPopup(findModDest("l1Pan"));
    auto* popup = page->getModulationPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getRows().size(), 1u);
    auto& meter = popup->getRows()[0]->depth;

    // Full, none and half: the value has to fall as well as rise, so a meter that sticks at one
    // reading fails.
    for (const float wheel : {1.0f, 0.0f, 0.5f}) {
        preset().modWheel = wheel;
        playAndTick();
        // playAndTick steps the front panel; the pop-up's own step is made here.
        popup->tick();
        EXPECT_NEAR(meter.getModulatedValue(), engine().getGlobalRouteOutput(6), 1e-6f) << wheel;
        // The check above only says that the meter agrees with the engine; this one says the value
        // is right. With an amount of 100 the wheel at 1.0 gives about 0.787 and at 0.5 about
        // 0.394.
        EXPECT_NEAR(meter.getModulatedValue(), wheel * 100.0f / 127.0f, 0.05f) << wheel;
    }
}

/// The drags under way when the editor closes; the pop-up and an open matrix menu have a test
/// of their own beside the pop-up's.
enum class Underway { handleDrag, rowDrag };

// Twenty rounds for each of the two drags, 40 editors in all, over one processor that plays
// throughout.
TEST_F(EditorTest, ClosesCleanlyTwentyTimesWhileNotesPlayInTheMiddleOfAHandleOrARowDrag) {
    std::atomic<bool> playing = true;
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        while (playing) {
            processor->processBlock(block, midi);
            midi.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const std::pair<Underway, const char*> gestures[] = {{Underway::handleDrag, "handle drag"},
                                                         {Underway::rowDrag, "row drag"}};
    for (const auto& [gesture, what] : gestures) {
        for (int i = 0; i < 20; ++i) {
            openEditor();
            front().showPage(PageId::modulation);
            auto* page =
                dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
            ASSERT_NE(page, nullptr) << what;
            auto& footer = dynamic_cast<GUI_Footer&>(front().getFooter().getComponent());
            switch (gesture) {
            case Underway::handleDrag:
                // Takes the four macros in turn.
                window.buttonDown(Spot(footer.macros.getMacro(i % 4).handle));
                // The first move is well past the four pixels that start a drag; the second
                // carries it up from the footer.
                window.moveBy({0, -40});
                window.moveBy({0, -200});
                ASSERT_TRUE(footer.macros.getMacro(i % 4).handle.isDragging()) << i;
                break;
            case Underway::rowDrag:
                // Rows 1 to 4 in turn, never row 0, so there is always a row above to be dragged
                // over.
                window.buttonDown(Spot(page->matrix.getList().getEntry(i % 4 + 1)->grip));
                window.moveBy({0, -10});
                window.moveBy({0, -20});
                ASSERT_TRUE(page->matrix.getList().isDragging()) << i;
                break;
            }
            front().tick();
            pumpMessages(2);
            // The button is still down here: the editor goes in the middle of the drag, and the
            // release comes when its controls no longer exist. That release also leaves the mouse
            // ready for the next round.
            closeEditor();
            window.buttonUp();
            pumpMessages(2);
        }
    }
    // Ends the thread's loop, so that the join can return.
    playing = false;
    audio.join();
}

} // namespace
} // namespace Kivo::test
