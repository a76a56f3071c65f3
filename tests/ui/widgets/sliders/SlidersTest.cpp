/*
 * Drives two slider widgets with simulated clicks, drags and keys in a skinned window, then reads
 * back their geometry, value and number of change notifications. The fixtures set a range and a
 * start value silently and count callbacks in a shared counter, so a test can tell one commit from
 * several. Opening, committing and notifying may finish later on the message loop, so the tests
 * pump messages between acting and checking.
 */
#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;

TEST(MultiSlider, LaysItsItemsOutAlongItsLongSide) {
    SkinnedWindow skin;
    GUI_MultiSlider column("Speed");
    skin.add(column, {10, 10, 30, 90});
    // Spaces around the bars are trimmed off, and the value becomes an item index, so three items
    // give a maximum of 2.
    column.setItems(" half |normal|  double ");
    EXPECT_EQ(column.getItems(), (juce::StringArray{"half", "normal", "double"}));
    EXPECT_EQ(column.getMaximum(), 2.0);
    const auto cells = column.getCells();
    ASSERT_EQ(cells.size(), 3u);
    // The 30 x 90 slider keeps 3 pixels free on every side, which leaves 24 x 84; two gaps of 3
    // between the cells put their tops at 3, 32 and 61.
    EXPECT_EQ(cells[0], juce::Rectangle<float>(3, 3, 24, 26)) << "(84 - 2 x 3) / 3 high";
    EXPECT_LT(cells[0].getY(), cells[2].getY());

    for (int cell = 0; cell < 3; ++cell) {
        skin.window.click({column, cells[static_cast<size_t>(cell)].getCentre().toInt()});
        EXPECT_EQ(column.getValue(), cell) << "the first item at the top";
        EXPECT_EQ(column.getTextFromValue(cell), column.getItems()[cell]);
    }

    GUI_MultiSlider single("Mode");
    skin.add(single, {100, 10, 90, 20});
    single.setItems("only");
    // A lone item has no gaps to give away, so it gets the whole inner area: 90 - 6 by 20 - 6.
    EXPECT_EQ(single.getCells(), std::vector{juce::Rectangle<float>(3, 3, 84, 14)});
}

struct NumericMultiSlider : testing::Test {
    NumericMultiSlider() {
        slider.setRange(0.0, 100.0, 0.1);
        slider.setValue(40.0, juce::dontSendNotification);
        slider.onValueChange = [this] { ++changes; };
        skin.add(slider, {10, 10, 120, 20});
    }

    SkinnedWindow skin;
    GUI_MultiSlider slider{"Amount"};
    int changes = 0;
};

TEST_F(NumericMultiSlider, OpensItsFieldOnlyAfterASingleClick) {
    skin.window.doubleClick(slider);
    skin.window.drag(slider, {20, 0});
    // Waits past the double-click timeout, so that an opening still pending from either gesture
    // would have shown by now.
    pumpMessages(static_cast<int>(juce::MouseEvent::getDoubleClickTimeout()) + 100);
    EXPECT_FALSE(slider.isEditing()) << "neither a double-click nor a drag";

    skin.window.click(slider);
    // Right after the click the field must still be closed, as a second click could yet make it a
    // double-click.
    EXPECT_FALSE(slider.isEditing());
    ASSERT_TRUE(pumpUntil([&] { return slider.isEditing(); }));
    EXPECT_TRUE(slider.getValueEditor()->hasKeyboardFocus(false));
}

TEST_F(NumericMultiSlider, CommitsATypedValueOnce) {
    // Return and loss of focus both commit, Escape restores 40, and Return on untouched text
    // notifies nobody.
    const struct {
        const char* typed;
        int key; // 0: the focus goes elsewhere
        double value;
        int changes;
    } cases[] = {
        {"12.5", juce::KeyPress::returnKey, 12.5, 1},
        {"77", 0, 77.0, 1},
        {"99", juce::KeyPress::escapeKey, 40.0, 0},
        {nullptr, juce::KeyPress::returnKey, 40.0, 0}, // not changed
    };
    juce::Component elsewhere;
    elsewhere.setWantsKeyboardFocus(true);
    skin.add(elsewhere, {200, 10, 20, 20});
    for (const auto& [typed, key, value, expectedChanges] : cases) {
        slider.setValue(40.0, juce::dontSendNotification);
        // Cleared after the silent reset, so that each case counts its own notifications.
        changes = 0;
        slider.startEditing();
        if (typed != nullptr) {
            slider.getValueEditor()->selectAll();
            skin.window.type(typed);
        }
        if (key != 0)
            skin.window.press(key);
        else
            elsewhere.grabKeyboardFocus();
        pumpMessages(20);
        EXPECT_FALSE(slider.isEditing()) << (typed ? typed : "-");
        EXPECT_DOUBLE_EQ(slider.getValue(), value) << (typed ? typed : "-");
        EXPECT_EQ(changes, expectedChanges) << (typed ? typed : "-");
    }
}

// Has no expectations: it passes if the messages left over from the open field run without
// touching the deleted slider.
TEST(MultiSlider, GoesWithItsFieldOpen) {
    SkinnedWindow skin;
    auto slider = std::make_unique<GUI_MultiSlider>("Amount");
    skin.add(*slider, {10, 10, 120, 20});
    slider->startEditing();
    slider.reset();
    pumpMessages(20);
}

struct NumberOnAPage : testing::Test {
    NumberOnAPage() {
        slider.setRange(-24.0, 24.0, 1.0);
        slider.setValue(3.0, juce::dontSendNotification);
        slider.onValueChange = [this] { ++changes; };
        skin.add(slider, {100, 100, 36, 18});
    }

    SkinnedWindow skin;
    GUI_NumberSlider slider{"Transpose"};
    int changes = 0;
};

TEST_F(NumberOnAPage, TakesTheTextAsTypedAndCommitsOnReturn) {
    skin.window.doubleClick(slider);
    ASSERT_TRUE(slider.isEditing());
    auto* field = slider.getValueEditor();
    // The field is a child of the root, not of the slider, so its bounds are in the root's
    // coordinates.
    EXPECT_EQ(field->getParentComponent(), &skin.root);
    EXPECT_EQ(field->getBounds(), slider.getBounds());
    EXPECT_EQ(field->findColour(juce::TextEditor::backgroundColourId),
              slider.findColour(Colour::textbox, true))
        << "it looks like the slider it covers";
    EXPECT_EQ(field->findColour(juce::TextEditor::textColourId),
              slider.findColour(Colour::text, true));
    // Nothing is selected by hand here: the typed text replaces the old value because the field
    // opens with its content selected. The unit stays in the text and is dropped when the value is
    // read.
    skin.window.type("-12 st");
    EXPECT_EQ(field->getText(), "-12 st");
    skin.window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_FALSE(slider.isEditing());
    EXPECT_EQ(slider.getValue(), -12.0);
    EXPECT_EQ(changes, 1);

    skin.window.doubleClick(slider);
    skin.window.type("7");
    skin.window.press(juce::KeyPress::escapeKey);
    pumpMessages(20);
    EXPECT_FALSE(slider.isEditing());
    EXPECT_EQ(slider.getValue(), -12.0);
    EXPECT_EQ(changes, 1);
}

TEST_F(NumberOnAPage, StepsWithItsArrows) {
    skin.window.click(slider.getArrow(true));
    EXPECT_EQ(slider.getValue(), 4.0);
    skin.window.click(slider.getArrow(false));
    skin.window.click(slider.getArrow(false));
    EXPECT_EQ(slider.getValue(), 2.0);
    pumpMessages(20);
    // The three clicks go 3, 4, 3, 2; the value follows at once, but they share a single
    // notification.
    EXPECT_EQ(changes, 1) << "notified once the clicks are over";
    slider.setShowArrows(false);
    EXPECT_FALSE(slider.getArrow(true).isVisible());
}

TEST_F(NumberOnAPage, CentresWideArrowsOverANarrowSlider) {
    slider.setSize(10, 18);
    // (10 - 14) / 2 puts the arrows at x = -2, beyond both sides of the slider; two heights of 7
    // centred in 18 start at 2 and meet at 9.
    EXPECT_EQ(slider.getArrow(true).getBounds(), juce::Rectangle(-2, 2, 14, 7));
    EXPECT_EQ(slider.getArrow(false).getBounds(), juce::Rectangle(-2, 9, 14, 7));
}

} // namespace
} // namespace Kivo::test
