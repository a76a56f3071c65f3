/*
 * Drives a row arranger with simulated presses, moves and releases and checks the layout, the
 * callbacks and the resulting order. The fixture puts three named rows into a vertical arranger
 * inside a drag container, and its callbacks append to shared records that the tests compare after
 * the release. A drag is always a press, one or more moves and a release, in that order. Tests
 * that need a horizontal arranger or a second one add it to the same area, so that pointer
 * positions relate to one window.
 */
#include "ui/widgets/lists/GUI_ComponentArranger.h"

#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct DragArea final : juce::Component, juce::DragAndDropContainer {};

// Pairs of from and to indices in the order the callbacks came, so a missing, repeated or swapped
// call shows up in a comparison.
struct Moves {
    std::vector<std::pair<int, int>> steps, finished, drops;
};

struct Arrangers : testing::Test {
    Arrangers() {
        window.add(area, {0, 0, 600, 400});
        area.addAndMakeVisible(stacked);
        stacked.setBounds(20, 20, 100, 94);
        stacked.setMode(true);
        for (int i = 0; i < 3; ++i) {
            auto* row = new juce::Component("row" + juce::String(i));
            // Index 99 lies past the end and appends. The last argument hands the row over to the
            // arranger; tests that pass components on the stack give false.
            stacked.insertRow(row, 99, true);
        }
        stacked.onMove = [this](int from, int to) { moves.steps.emplace_back(from, to); };
        stacked.onMoveFinished = [this](int from, int to) {
            moves.finished.emplace_back(from, to);
        };
    }

    // Looks up by present position, not by name: once row 0 has been dragged to the end, row(0) is
    // the component named row1.
    juce::Component& row(int i) { return *stacked.getRows()[static_cast<size_t>(i)]; }
    std::vector<juce::String> order() const {
        std::vector<juce::String> names;
        for (auto* row : stacked.getRows())
            names.push_back(row->getName());
        return names;
    }

    TestWindow window;
    DragArea area;
    GUI_ComponentArranger stacked;
    Moves moves;
};

// The cells start at 0, 32 and 64: (94 - 2 * 2) / 3 = 30 pixels each, plus a gap of 2.
TEST_F(Arrangers, StacksRowsInEqualCells) {
    EXPECT_EQ(row(0).getBounds(), juce::Rectangle(0, 0, 100, 30));
    EXPECT_EQ(row(2).getBounds(), juce::Rectangle(0, 64, 100, 30));
}

// Each step is reported from the index where the drag began, hence {0, 1} and then {0, 2}, not {1,
// 2}. The end is reported once, with the whole way.
TEST_F(Arrangers, ReportsEachStepOfADragAndItsEnd) {
    window.buttonDown({row(0), {50, 15}});
    for (int step = 0; step < 8; ++step)
        window.moveBy({0, 8});
    window.buttonUp();
    EXPECT_EQ(moves.steps, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_EQ(moves.finished, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(order(), (std::vector<juce::String>{"row1", "row2", "row0"}));
    EXPECT_TRUE(stacked.getRows()[2]->isVisible());

    // The rows are still the three that were there when the drag began, so the order from before
    // it returns.
    stacked.commitOrder();
    EXPECT_EQ(order(), (std::vector<juce::String>{"row0", "row1", "row2"}));
}

TEST_F(Arrangers, ClampsADragIntoItsArea) {
    window.buttonDown({row(2), {50, 15}});
    // One move from y 79 to far above the arranger still counts as a drag to its first cell.
    window.moveBy({0, -300});
    window.buttonUp();
    EXPECT_EQ(moves.finished, (std::vector<std::pair<int, int>>{{2, 0}}));

    window.buttonDown({stacked, {50, 93}});
    window.moveBy({0, -40});
    window.buttonUp();
    EXPECT_EQ(moves.finished.size(), 1u) << "a press on no row starts no drag";
}

TEST_F(Arrangers, ReachesTheEndsOfARowFromFarBeside) {
    GUI_ComponentArranger row;
    area.addAndMakeVisible(row);
    row.setBounds(20, 200, 302, 30);
    juce::Component a("a"), b("b"), c("c");
    // These cells live on the stack, so the arranger must not own them.
    for (auto* cell : {&a, &b, &c})
        row.insertRow(cell, 99, false);
    std::vector<std::pair<int, int>> finished;
    row.onMoveFinished = [&](int from, int to) { finished.emplace_back(from, to); };
    row.canAcceptFrom = [](GUI_ComponentArranger&, int) { return false; }; // no clamping

    window.buttonDown({a, {10, 15}});
    // The first move already takes the pointer from x 10 to 310, past the width of 302, and the
    // second much farther. The last cell must still be reached, and the end reported once.
    window.moveBy({300, 0});
    window.moveBy({500, 0});
    window.buttonUp();
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST_F(Arrangers, LeavesPressesThatMayNotDragToTheRow) {
    juce::TextButton button("solo");
    row(1).addAndMakeVisible(button);
    button.setBounds(0, 0, 30, 30);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    // The event names the component that was pressed, here a child of the row, so the predicate
    // can refuse the button and still allow the rest of the row.
    stacked.canStartDrag = [&](const juce::MouseEvent& event) {
        return event.eventComponent != &button;
    };
    window.buttonDown({button, {15, 15}});
    window.moveBy({0, 2});
    window.buttonUp();
    EXPECT_FALSE(stacked.isDragging());
    EXPECT_TRUE(moves.steps.empty());
    // The press was refused as a drag, so the button gets its press and release as an ordinary
    // click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Arrangers, ClearEndsTheDragAndForgetsTheOldOrder) {
    window.buttonDown({row(0), {50, 15}});
    window.moveBy({0, 20});
    ASSERT_TRUE(stacked.isDragging());
    // Clearing in the middle of a drag has to end the drag too, as the dragged row goes away with
    // the others.
    stacked.clear();
    EXPECT_FALSE(stacked.isDragging());
    EXPECT_TRUE(stacked.getRows().empty());
    // The release arrives when there is no longer a drag or a row for it.
    window.buttonUp();

    auto* fresh = new juce::Component("fresh");
    stacked.insertRow(fresh, 0, true);
    stacked.commitOrder();
    EXPECT_EQ(order(), std::vector<juce::String>{"fresh"}) << "the saved rows are gone";
    pumpMessages(40);
}

TEST_F(Arrangers, TakesRowsFromAnotherArranger) {
    GUI_ComponentArranger other;
    area.addAndMakeVisible(other);
    other.setBounds(300, 20, 100, 94);
    other.setMode(true);
    juce::Component a, b;
    other.insertRow(&a, 0, false);
    other.insertRow(&b, 1, false);
    other.canAcceptFrom = [](GUI_ComponentArranger&, int) { return true; };
    other.onDropFrom = [&](GUI_ComponentArranger& source, int from, int to) {
        EXPECT_EQ(&source, &stacked);
        moves.drops.emplace_back(from, to);
    };
    // With this set, the drag is not clamped to the source and can leave it, even though the
    // answer is false.
    stacked.canAcceptFrom = [](GUI_ComponentArranger&, int) { return false; };

    // In the area the pointer starts at 70, 67, goes to 170, 67 between the two arrangers and ends
    // at 350, 97. That is 50, 77 within the other one, in its lower half.
    window.buttonDown({row(1), {50, 15}});
    window.moveBy({100, 0});
    window.moveBy({180, 30}); // over the second cell of the other
    pumpMessages(20);
    EXPECT_EQ(other.getInsertIndex(), 1);
    EXPECT_EQ(order(), (std::vector<juce::String>{"row0", "row1", "row2"}))
        << "dragged out, the order is as it was";
    window.buttonUp();
    pumpMessages(20);
    // Row 1 of the source was dropped at index 1. The callback only records this; moving the row
    // is left to whoever sets it.
    EXPECT_EQ(moves.drops, (std::vector<std::pair<int, int>>{{1, 1}}));
    // -1 means that no insert position is shown, so the mark must go once the drop is done.
    EXPECT_EQ(other.getInsertIndex(), -1);
}

} // namespace
} // namespace Kivo::test
