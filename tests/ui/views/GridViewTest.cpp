/*
 * Checks a grid of tiles through its layout, neighbours, keys, clicks, dragging, scrolling and
 * accessibility. The fixture shows ten tiles of 100 pixels in a 350 x 250 grid, so three fit in a
 * row and the last row holds one. The model behind it answers the grid's questions and records
 * what it is told. A test that changes the model's count calls updateContent before it looks at
 * the grid again. Keys are handed straight to keyPressed, or sent through the test window once the
 * grid has the focus.
 */
#include "ui/views/GridView.h"

#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

/// Tiles of 100 x 100; `blocked` ones are skipped by the up and down keys.
struct Tiles final : GridViewModel {
    int getNumItems() override { return count; }
    // The tiles are all alike, so a component handed back is returned as it is, whatever its
    // index. It lets clicks through, so a click aimed at a tile lands on the grid's own component
    // around it.
    juce::Component* refreshComponentForItem(int, bool, juce::Component* existing) override {
        if (existing == nullptr) {
            existing = new juce::Component;
            existing->setSize(100, 100);
            existing->setInterceptsMouseClicks(false, false);
        }
        return existing;
    }
    bool isItemNavigable(int index) override { return index != blocked; }
    void selectedItemsChanged(int anchor) override { changes.push_back(anchor); }
    void returnKeyPressed(int index) override { returned = index; }
    // The count in the text lets a test tell a drag of the whole selection from a drag of the
    // pressed tile alone.
    juce::var getDragSourceDescription(const juce::SparseSet<int>& items) override {
        return items.isEmpty() ? juce::var() : juce::var("tiles " + juce::String(items.size()));
    }

    // For `blocked` and `returned`, -1 stands for none, as no tile has that index.
    int count = 10, blocked = -1, returned = -1;
    std::vector<int> changes;
};

struct Grid : testing::Test {
    Grid() {
        window.add(grid, {0, 0, 350, 250});
        grid.updateContent();
    }

    juce::Point<int> at(int index) {
        // The component sits inside one that the grid places, so the parent's position is the
        // tile's.
        return grid.getComponentForItem(index)->getParentComponent()->getPosition();
    }

    // The grid is given the model and sits in the window, so it is declared after both and
    // destroyed before them.
    Tiles tiles;
    TestWindow window;
    GridView grid{"grid", &tiles};
};

TEST_F(Grid, FlowsItemsIntoRows) {
    EXPECT_EQ(at(2), juce::Point(200, 0));
    EXPECT_EQ(at(3), juce::Point(0, 100));
    // Gaps go between tiles: 100 + 5 across and 100 + 7 down. Three tiles now take 310 pixels, so
    // the rows stay as they were.
    grid.setGaps(5, 7);
    EXPECT_EQ(at(1), juce::Point(105, 0));
    EXPECT_EQ(at(3), juce::Point(0, 107));
}

TEST_F(Grid, FindsNeighboursInTwoDimensions) {
    using D = GridView::Direction;
    // The rows are 0-2, 3-5, 6-8 and 9. A result of -1 means there is nowhere to go: moves
    // sideways do not wrap from 2 to 3 or back, and a start outside 0-9 has no neighbours.
    for (const auto& [from, direction, expected] : {std::tuple(4, D::up, 1),
                                                    {4, D::down, 7},
                                                    {2, D::right, -1},
                                                    {3, D::left, -1},
                                                    {4, D::left, 3},
                                                    {9, D::down, -1},
                                                    {-1, D::up, -1},
                                                    {-1, D::right, -1},
                                                    {10, D::down, -1}}) {
        EXPECT_EQ(grid.moveSelectionTo(from, direction), expected) << from << " " << direction;
    }
    tiles.blocked = 1;
    // Tile 1 is straight above 4 but blocked, so another tile of the same row is taken.
    EXPECT_EQ(grid.moveSelectionTo(4, GridView::up), 0);
}

TEST_F(Grid, MovesTheSelectionWithKeys) {
    grid.setMultipleSelectionEnabled(true);
    EXPECT_TRUE(grid.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    // The key counts as used although there is no selected tile to move from.
    EXPECT_EQ(grid.getSelectedItem(), -1);
    window.click(*grid.getComponentForItem(4));
    EXPECT_EQ(grid.getSelectedItem(), 4);
    grid.grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress::downKey, shift));
    EXPECT_EQ(grid.getSelectedItems().size(), 4); // 4 to 7
    EXPECT_EQ(grid.getSelectedItem(), 7);
    // Without shift the four selected tiles give way to one, and the move from 7 stops at the last
    // tile.
    grid.keyPressed(juce::KeyPress(juce::KeyPress::pageDownKey));
    EXPECT_EQ(grid.getSelectedItem(), 9);
    EXPECT_EQ(grid.getSelectedItems().size(), 1);
    grid.keyPressed(juce::KeyPress(juce::KeyPress::homeKey));
    EXPECT_EQ(grid.getSelectedItem(), 0);
    EXPECT_TRUE(grid.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(tiles.returned, 0);
    grid.keyPressed(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ(grid.getSelectedItems().size(), 10);
    EXPECT_FALSE(grid.keyPressed(juce::KeyPress('x')));
}

TEST_F(Grid, ReadsAsATableOfOneColumn) {
    auto* table = grid.getAccessibilityHandler()->getTableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getNumRows(), 10);
    EXPECT_EQ(table->getRowHandler(10), nullptr);
    const auto* row = table->getRowHandler(3);
    ASSERT_NE(row, nullptr);
    // Titles count from 1 while rows count from 0.
    EXPECT_EQ(row->getTitle(), "4");
    EXPECT_EQ(table->getRowSpan(*row)->begin, 3);
    row->getActions().invoke(juce::AccessibilityActionType::focus);
    EXPECT_EQ(grid.getSelectedItem(), 3);
    EXPECT_TRUE(row->getCurrentState().isSelected());
}

TEST_F(Grid, DragsTheSelection) {
    struct Container final : juce::Component, juce::DragAndDropContainer {};
    Container container;
    window.add(container, {400, 0, 350, 250});
    // JUCE looks for the drag container among the parents of what is dragged, so the grid moves
    // out of the window and into the container.
    container.addAndMakeVisible(grid);
    grid.setBounds(container.getLocalBounds());
    grid.setMultipleSelectionEnabled(true);
    grid.selectRange(1, 2);
    // Pressing a tile that is already selected must leave the others selected, or the drag would
    // carry one tile instead of two.
    window.buttonDown(*grid.getComponentForItem(1));
    window.moveBy({30, 30});
    EXPECT_TRUE(container.isDragAndDropActive());
    EXPECT_EQ(container.getCurrentDragDescription().toString(), "tiles 2");
    window.buttonUp();
    EXPECT_EQ(grid.getSelectedItems().size(), 2);
}

TEST_F(Grid, KeepsTheSelectionForARightClickAndDropsWhatIsGone) {
    grid.setMultipleSelectionEnabled(true);
    grid.selectRange(6, 9);
    window.click(*grid.getComponentForItem(7), rightButton);
    EXPECT_EQ(grid.getSelectedItems().size(), 4);

    tiles.changes.clear();
    tiles.count = 8;
    grid.updateContent();
    EXPECT_EQ(grid.getSelectedItems().size(), 2);
    // Tiles 8 and 9 are gone while 6 and 7 stay, and the model hears of it exactly once.
    EXPECT_EQ(tiles.changes, std::vector<int>{6});
    EXPECT_EQ(grid.getSelectedItem(), 6);

    tiles.count = 0;
    grid.updateContent();
    EXPECT_EQ(grid.getSelectedItem(), -1);
    EXPECT_TRUE(grid.keyPressed(juce::KeyPress(juce::KeyPress::endKey)));
    EXPECT_TRUE(grid.getSelectedItems().isEmpty());
}

TEST_F(Grid, ScrollsToTheSelectionAndWithTheWheel) {
    tiles.count = 30; // ten rows of three
    grid.updateContent();
    auto& view = grid.getViewport();
    // Tile 13 is in row 4 (13 / 3), which spans 400 to 500. The view moves only as far as it must
    // to show that row whole.
    grid.selectItem(13);
    EXPECT_EQ(view.getViewPositionY(), 500 - view.getViewHeight()) << "its bottom at the bottom";
    grid.selectItem(1);
    EXPECT_EQ(view.getViewPositionY(), 0);
    grid.selectItem(28, true);
    EXPECT_EQ(view.getViewPositionY(), 0) << "told not to scroll";

    window.wheel(*grid.getComponentForItem(0), -0.5f);
    EXPECT_GT(view.getViewPositionY(), 0);
    EXPECT_EQ(view.getViewPositionX(), 0);
}

TEST_F(Grid, SelectsAllOfOneItemAndLeavesUnusedKeys) {
    tiles.count = 1;
    grid.updateContent();
    grid.setMultipleSelectionEnabled(true);
    EXPECT_TRUE(grid.keyPressed(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ(grid.getSelectedItem(), 0);

    // Return and Delete are left to others once nobody would hear them.
    auto gone = std::make_unique<Tiles>();
    GridView orphan{"orphan", gone.get()};
    window.add(orphan, {0, 300, 350, 250});
    orphan.updateContent();
    orphan.selectItem(2);
    // The grid is not told that its model is gone; it has to notice by itself.
    gone.reset();
    EXPECT_FALSE(orphan.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_FALSE(orphan.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(orphan.keyPressed(juce::KeyPress(juce::KeyPress::leftKey)));
}

} // namespace
} // namespace Kivo::test
