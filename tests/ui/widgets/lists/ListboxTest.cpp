/*
 * Checks a list box through the keys, wheel and pointer positions a user would send, and through
 * what its listener hears. A small list of numbered rows acts as its own model, so a test changes
 * the model by setting fields on the list. The fixture shows 100 such rows in a skinned window,
 * and the tests read back selection, scroll position and hover row. Hover changes are waited for
 * with the message loop running, while key and wheel results are read at once.
 */
#include "ui/widgets/lists/GUI_Listbox.h"

#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

#include <set>

namespace Kivo::test {
namespace {

class NumberList final : public GUI_Listbox {
public:
    // Both fields are initialised before this body runs, so the list may call back into its model
    // from setModel.
    explicit NumberList(int rows) : numRows(rows) { setModel(this); }

    int getNumRows() override { return numRows; }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override {
        paintRowBackground(g, width, height, selected, row == getHoverRow());
    }
    // The set starts empty, so every row can be chosen until a test names exceptions.
    bool isRowSelectable(int row) override { return !unselectable.contains(row); }

    int numRows;
    std::set<int> unselectable;
};

/// Records what the list tells its listeners.
struct Heard final : GUI_ListboxListener {
    void listboxSelectionMoved(GUI_Listbox&, int step) override { steps.push_back(step); }
    void listboxItemActivated(GUI_Listbox&, int row) override { activated.push_back(row); }
    std::vector<int> steps, activated;
};

struct ListOnAPage : testing::Test {
    ListOnAPage() {
        // The outline takes 8 pixels on each side, so 200 pixels of rows show.
        skin.add(list, {10, 10, 200, 216});
        // Added twice, and null once, on purpose: the test of steps and activations relies on one
        // report for each event despite this.
        list.addListener(&heard);
        list.addListener(&heard);
        list.addListener(nullptr);
    }

    std::vector<int> selection() const {
        std::vector<int> rows;
        for (int i = 0; i < list.getNumSelectedRows(); ++i)
            rows.push_back(list.getSelectedRow(i));
        return rows;
    }

    // Declared before the list and so destroyed after it: the list leaves a window that still
    // exists.
    SkinnedWindow skin;
    NumberList list{100};
    Heard heard;
};

// From row 2, down passes 3 and 4 and lands on 5. From 97 only refused rows follow, so the
// selection stays. A page is ten rows: 20 goes up to 10, while 95 would go past the end and falls
// back to 97, the last row that can be chosen.
TEST_F(ListOnAPage, PassesOverRowsThatCannotBeChosen) {
    list.unselectable = {3, 4, 98, 99};
    const struct {
        int from, key;
        std::vector<int> selected;
    } cases[] = {
        {2, juce::KeyPress::downKey, {5}},     {5, juce::KeyPress::upKey, {2}},
        {0, juce::KeyPress::upKey, {0}},       {97, juce::KeyPress::downKey, {97}},
        {50, juce::KeyPress::homeKey, {0}},    {50, juce::KeyPress::endKey, {97}},
        {20, juce::KeyPress::pageUpKey, {10}}, {95, juce::KeyPress::pageDownKey, {97}},
    };
    for (const auto& [from, key, selected] : cases) {
        list.selectRow(from);
        list.grabKeyboardFocus();
        // The key counts as used even where the selection cannot move, as with up on row 0.
        EXPECT_TRUE(skin.window.press(key)) << from << " " << key;
        EXPECT_EQ(selection(), selected) << from << " " << key;
    }
}

TEST_F(ListOnAPage, ExtendsTheSelectionWithShiftAndSelectsAllWithCtrlA) {
    list.grabKeyboardFocus();
    list.selectRow(10);
    EXPECT_FALSE(skin.window.press('a', ctrl)) << "only with multiple selection";
    list.setMultipleSelectionEnabled(true);
    // Shift keeps row 10 as the anchor, so two presses give 10 to 12 rather than only the last
    // row.
    skin.window.press(juce::KeyPress::downKey, shift);
    skin.window.press(juce::KeyPress::downKey, shift);
    EXPECT_EQ(selection(), (std::vector{10, 11, 12}));
    EXPECT_TRUE(skin.window.press('a', ctrl));
    EXPECT_EQ(list.getNumSelectedRows(), 100);
}

TEST_F(ListOnAPage, ReportsStepsAndActivationsOnceToEachListener) {
    list.grabKeyboardFocus();
    skin.window.press(juce::KeyPress::rightKey);
    skin.window.press('=', ctrl);
    skin.window.press('-', ctrl);
    // A false result leaves the key to others, such as a parent component.
    EXPECT_FALSE(skin.window.press(juce::KeyPress::returnKey));
    EXPECT_FALSE(skin.window.press('x'));
    // The activation is reported even without a selection, with -1 for the row, so listeners must
    // expect that value.
    EXPECT_EQ(heard.activated, std::vector{-1}) << "nothing selected";

    const int before = list.getViewport()->getViewPositionY();
    // With Ctrl held the wheel reports a step, 1 for up and -1 for down, and must not scroll; the
    // position is compared below.
    skin.window.wheel(list, 0.2f, ctrl);
    skin.window.wheel(list, -0.2f, ctrl);
    EXPECT_EQ(heard.steps, (std::vector{1, -1, 1, -1}));
    EXPECT_EQ(list.getViewport()->getViewPositionY(), before);
    skin.window.wheel(list, -0.2f);
    EXPECT_GT(list.getViewport()->getViewPositionY(), before) << "a plain wheel scrolls";
}

TEST_F(ListOnAPage, CentresTheSelection) {
    list.selectRowCentred(50);
    // Integer division gives the topmost row, even one cut by the edge. With ten rows in view and
    // 46 at the top, row 50 has four rows above it.
    const int first = list.getViewport()->getViewPositionY() / list.getRowHeight();
    EXPECT_EQ(first, 46);
    EXPECT_EQ(selection(), std::vector{50});

    // A row beyond the list selects nothing, and the view goes to the nearest end.
    list.selectRowCentred(500);
    const auto* view = list.getViewport();
    // The lower edge of the view divided by the row height gives the row count only when the view
    // is at the very end.
    EXPECT_EQ((view->getViewPositionY() + view->getViewHeight()) / list.getRowHeight(), 100);
    list.selectRowCentred(-9);
    EXPECT_EQ(view->getViewPositionY(), 0);

    // Without rows there is nothing to clamp an index to, and the call must still return with no
    // selection.
    NumberList empty(0);
    skin.add(empty, {300, 10, 100, 100});
    empty.selectRowCentred(7);
    EXPECT_EQ(empty.getNumSelectedRows(), 0);
}

TEST_F(ListOnAPage, HoversOnlyOverRows) {
    NumberList few(3);
    skin.add(few, {300, 10, 200, 216});
    // Past the 8 pixels of outline, y 30 falls in the second row, which spans 20 to 40.
    skin.window.hover({few, {50, 8 + 30}});
    ASSERT_TRUE(pumpUntil([&] { return few.getHoverRow() == 1; }));
    // Three rows end at 8 + 60 = 68, so y 150 is inside the list but on no row.
    skin.window.hover({few, {50, 150}});
    EXPECT_TRUE(pumpUntil([&] { return few.getHoverRow() == -1; })) << "below the last row";
}

TEST_F(ListOnAPage, DrawsRowTextAtFullAlphaOnlyWhenSelected) {
    // Takes the highest alpha in the picture, because glyph edges are blended and only fully
    // covered pixels show the alpha the text was drawn with.
    const auto strongest = [&](bool selected, bool dimmed) {
        const auto image = paintImage(200, 20, [&](juce::Graphics& g) {
            list.paintRowText("Warm Pad", g, 0, 200, 20, selected, dimmed, false, -1, 0,
                              Colour::text);
        });
        float alpha = 0.0f;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                alpha = std::max(alpha, image.getPixelAt(x, y).getFloatAlpha());
        return alpha;
    };
    const float full = skin.root.findColour(Colour::text).getFloatAlpha();
    EXPECT_NEAR(strongest(true, false), full, 0.02f);
    // The factors apply to the alpha of the text colour itself: with an opaque colour the three
    // results are 1, 0.5 and 0.15.
    EXPECT_NEAR(strongest(false, false), 0.5f * full, 0.02f);
    EXPECT_NEAR(strongest(false, true), 0.15f * full, 0.02f);
}

TEST_F(ListOnAPage, SetsTheTextOfItsOwnHeaderOnly) {
    // There is no header yet, so the text goes nowhere and must do no harm.
    list.setHeaderText("ignored");
    auto* header = new GUI_ListBox_header();
    // The list owns the header from here on; the plain pointer stays good for reading as long as
    // the list keeps it.
    list.setHeaderComponent(std::unique_ptr<juce::Component>(header));
    list.setHeaderText("Results");
    EXPECT_EQ(header->getText(), "RESULTS");
}

} // namespace
} // namespace Kivo::test
