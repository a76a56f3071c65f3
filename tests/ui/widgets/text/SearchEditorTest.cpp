/*
 * Exercises a text field that waits without focus and a search field with a drop-down of earlier
 * terms, using simulated mouse and keyboard input. Editing starts on a gesture or a focus grab and
 * ends on Return or a press elsewhere; the tests check what exists only in between, such as the
 * caret and the desktop mouse listener. In the history tests the fixture's list of terms is the
 * store: the field asks for it through one callback and reports deletions through another. Rows
 * are rebuilt and closed partly through the message loop, so most checks follow a pump.
 */
#include "ui/widgets/text/SearchEditor.h"
#include "ui/widgets/text/DesktopListeners.h"

#include "support/MessageLoop.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// The window is a base class, so it is built before the fields and outlives them. The second
// component sits at y = 400, below even a full drop-down, so a click on it is a press outside.
struct Field : testing::Test, WindowWithLook<LookAndFeel> {
    Field() {
        window.add(plain, {20, 20, 200, 24});
        window.add(other, {20, 400, 100, 24});
        other.setWantsKeyboardFocus(true);
    }

    TextEditorEx plain;
    juce::Component other;
};

TEST_F(Field, FollowsItsHeight) {
    // The font takes three quarters of the height: 18 of 24 and 7.5 of 10. The indents shrink too
    // but still leave a pixel at height 10.
    for (const auto& [height, left, top, font] : {std::tuple(24, 4, 3, 18.0f), {10, 1, 1, 7.5f}}) {
        plain.setSize(200, height);
        EXPECT_EQ(plain.getLeftIndent(), left) << height;
        EXPECT_EQ(plain.getTopIndent(), top) << height;
        EXPECT_FLOAT_EQ(plain.getFont().getHeight(), font) << height;
    }
    plain.setSize(200, 30);
    plain.setText("x");
    // The qualified call skips the override and gives the base class's caret. The division is
    // between integers, so a caret of 22 pixels loses 1 and one below 15 loses nothing.
    const int standard = plain.TextEditor::getCaretRectangleForCharIndex(0).getHeight();
    EXPECT_EQ(plain.getCaretRectangleForCharIndex(0).getHeight(), standard - standard / 15);
}

TEST_F(Field, TakesTheFocusOnADoubleClickAndLosesItToAPressOutside) {
    window.click(plain);
    EXPECT_FALSE(plain.hasKeyboardFocus(false));
    window.doubleClick(plain);
    EXPECT_TRUE(plain.hasKeyboardFocus(false));
    // The field holds the focus without wanting it, which is why the single click above did not
    // give it any.
    EXPECT_FALSE(plain.getWantsKeyboardFocus());
    window.click(other);
    EXPECT_FALSE(plain.hasKeyboardFocus(false));

    // From here on one click is enough to start editing, which the rest of this test relies on.
    plain.setPassClicks();
    window.click(plain);
    EXPECT_TRUE(plain.hasKeyboardFocus(false));
    plain.focusAfterEditing = &other;
    window.press(juce::KeyPress::returnKey);
    EXPECT_TRUE(other.hasKeyboardFocus(false));

    // A component that went meanwhile takes nothing.
    auto gone = std::make_unique<juce::Component>();
    window.add(*gone, {300, 400, 20, 20});
    gone->setWantsKeyboardFocus(true);
    // The target is handed over while alive and deleted before Return, so the field must have
    // noticed that it went.
    plain.focusAfterEditing = gone.get();
    gone.reset();
    window.click(plain);
    window.press(juce::KeyPress::returnKey);
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), nullptr);
}

TEST_F(Field, IsHeardByTheDesktopOnlyWhileItEdits) {
    // The desktop polls the pointer while anybody listens to it; waiting fields are not heard.
    SearchEditor search("search");
    window.add(search, {20, 60, 200, 24});
    EXPECT_EQ(countDesktopMouseListeners(), 0);

    window.doubleClick(plain);
    ASSERT_TRUE(plain.hasKeyboardFocus(false));
    EXPECT_GT(countDesktopMouseListeners(), 0) << "a press outside ends the edit";
    window.click(other);
    ASSERT_FALSE(plain.hasKeyboardFocus(false));
    EXPECT_EQ(countDesktopMouseListeners(), 0);

    window.click(search);
    ASSERT_TRUE(search.editor.hasKeyboardFocus(false));
    window.type("pad");
    EXPECT_EQ(search.editor.getText(), "pad");
    // Moves the focus from one field straight to the other without a click, so the first has to
    // withdraw its listener on losing the focus alone.
    plain.grabFocusAndSelect();
    window.click(other);
    EXPECT_EQ(countDesktopMouseListeners(), 0) << "once each, however often a field edits";
}

// Searches depth first and returns the first caret found, or null, since a text editor keeps its
// caret below nested children.
juce::CaretComponent* caretOf(juce::Component& field) {
    if (auto* caret = dynamic_cast<juce::CaretComponent*>(&field))
        return caret;
    for (auto* child : field.getChildren())
        if (auto* caret = caretOf(*child))
            return caret;
    return nullptr;
}

TEST_F(Field, HasACaretThatBlinksOnlyWhileItHoldsTheFocus) {
    plain.setText("pads");
    plain.setSize(200, 30);
    EXPECT_EQ(caretOf(plain), nullptr) << "no caret, and so no clock, while the field waits";

    window.doubleClick(plain);
    ASSERT_TRUE(plain.hasKeyboardFocus(false));
    // This pointer is good only until the click outside, which removes the caret from the field.
    auto* caret = caretOf(plain);
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->isVisible());
    window.press(juce::KeyPress::endKey);
    const int atEnd = caret->getX();
    window.press(juce::KeyPress::homeKey);
    EXPECT_LT(caret->getX(), atEnd) << "it follows the cursor";

    window.click(other);
    EXPECT_EQ(caretOf(plain), nullptr) << "gone with the focus";
    EXPECT_EQ(plain.getText(), "pads");
}

// The callbacks read and change the terms, which are declared before the search field and so are
// destroyed after it.
struct History : Field {
    History() {
        search.setHistoryOption(true);
        search.historyProvider = [this] { return terms; };
        search.onDeleteHistoryItem = [this](const juce::String& term) { terms.removeString(term); };
        window.add(search, {20, 60, 300, 30});
    }

    juce::StringArray shown() const {
        juce::StringArray rows;
        for (int i = 0; i < search.getNumRows(); ++i)
            rows.add(search.getRowTerm(i));
        return rows;
    }

    juce::StringArray terms{"Pads", "bass", "PAD 2"};
    SearchEditor search{"search"};
};

TEST_F(History, ShowsTheTermsThatContainTheText) {
    search.editor.grabKeyboardFocus();
    pumpMessages(20);
    EXPECT_TRUE(search.isExpanded());
    // One row of 30 for the field itself and one for each of the three terms.
    EXPECT_EQ(search.getHeight(), 4 * 30);
    window.type("pad");
    pumpMessages(20);
    // Matching ignores case and keeps the store's order; "bass" drops out.
    EXPECT_EQ(shown(), juce::StringArray({"Pads", "PAD 2"}));
    EXPECT_TRUE(search.clearButton.isVisible());

    terms.clear();
    for (int i = 0; i < 12; ++i)
        terms.add("term " + juce::String(i));
    // Changing the terms tells the field nothing; the text change makes it ask again. Empty text
    // matches everything, and the twelve terms are cut to the first ten.
    search.editor.setText({}, true);
    pumpMessages(20);
    EXPECT_EQ(search.getNumRows(), 10);
    EXPECT_EQ(search.getRowTerm(9), "term 9");

    window.click(other);
    pumpMessages(20);
    EXPECT_FALSE(search.isExpanded());
    EXPECT_EQ(search.getHeight(), 30);
}

TEST_F(History, ArrowsAndReturnChooseATerm) {
    juce::String searched;
    search.editor.onTextChange = [&] { searched = search.editor.getText(); };
    search.editor.grabKeyboardFocus();
    pumpMessages(20);
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));
    // With no row highlighted yet, Up goes to the last of the three rows, and Down wraps from
    // there to the first.
    EXPECT_EQ(search.getHighlightedRow(), 2);
    EXPECT_TRUE(window.press(juce::KeyPress::downKey));
    EXPECT_EQ(search.getHighlightedRow(), 0);
    window.press(juce::KeyPress::returnKey);
    EXPECT_TRUE(pumpUntil([&] { return !search.isExpanded(); }));
    EXPECT_EQ(searched, "Pads");
}

TEST_F(History, DeletingTheOnlyRowLeavesTheFieldOpen) {
    terms = {"solo"};
    search.editor.grabKeyboardFocus();
    pumpMessages(20);
    ASSERT_EQ(search.getNumRows(), 1);
    // Child 2 of the search field is the first history row, and child 0 of a row is its delete
    // button. Adding children in another order breaks these lookups.
    auto* row = search.getChildComponent(2);
    // The button appears only under the pointer, so the hover has to come before the click.
    window.hover({*row, {5, 5}});
    auto* remove = dynamic_cast<juce::Button*>(row->getChildComponent(0));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isVisible());
    window.click(*remove);
    pumpMessages(20);
    EXPECT_TRUE(search.isExpanded());
    EXPECT_EQ(search.getNumRows(), 0);
    EXPECT_EQ(search.getHeight(), 30);
}

TEST_F(History, ADeleteWithoutAStoreRebuildsTheSameRows) {
    search.onDeleteHistoryItem = nullptr;
    search.editor.grabKeyboardFocus();
    pumpMessages(20);
    auto* row = search.getChildComponent(2);
    window.hover({*row, {5, 5}});
    window.click(*row->getChildComponent(0));
    pumpMessages(20);
    // With no callback nothing leaves the store, so the rebuilt list has all three terms again.
    EXPECT_EQ(shown(), terms);
}

TEST_F(History, ShowsADeleteButtonWhileThePointerIsOverTheRow) {
    search.editor.grabKeyboardFocus();
    pumpMessages(20);
    auto* row = search.getChildComponent(2);
    auto* remove = row->getChildComponent(0);
    window.hover({*row, {5, 5}});
    EXPECT_TRUE(remove->isVisible());
    search.editor.setColour(juce::TextEditor::textColourId, juce::Colours::red);
    const auto cross = snapshot(*remove);
    int red = 0;
    // Counts clearly red pixels with almost no green, which tells the cross from a grey or white
    // one.
    for (int y = 0; y < cross.getHeight(); ++y)
        for (int x = 0; x < cross.getWidth(); ++x)
            red += cross.getPixelAt(x, y).getRed() > 60 && cross.getPixelAt(x, y).getGreen() < 10;
    EXPECT_GT(red, 5) << "the delete button takes the field's text colour";
    // Moving onto the button, itself a child of the row, must not count as leaving the row, or it
    // would vanish before it could be clicked.
    window.hover(*remove);
    EXPECT_TRUE(remove->isVisible());
    window.hover({window, {700, 500}});
    EXPECT_FALSE(remove->isVisible());
}

// The field is deleted between the click on a row and the messages that follow it. There are no
// expectations: the test passes if neither those messages nor the later key press reach the
// deleted field.
TEST_F(History, AChosenRowMayOutliveItsField) {
    auto field = std::make_unique<SearchEditor>("search");
    field->setHistoryOption(true);
    field->historyProvider = [this] { return terms; };
    window.add(*field, {20, 200, 300, 30});
    field->editor.focusAfterEditing = &other;
    field->updateHistoryRows();
    window.click(*field->getChildComponent(2));
    field.reset();
    pumpMessages(30);
    window.press(juce::KeyPress::escapeKey);
}

TEST_F(History, ATextSetWhileUnfocusedLeavesTheDropDownClosed) {
    search.editor.setText("pa", true);
    pumpMessages(20);
    EXPECT_FALSE(search.isExpanded());
    EXPECT_TRUE(search.clearButton.isVisible());
    search.editor.grabKeyboardFocus();
    pumpMessages(20);
    // The rows are filtered by the text already there when the focus arrives, not only by later
    // typing.
    EXPECT_EQ(shown(), juce::StringArray({"Pads", "PAD 2"}));
}

TEST_F(History, ClosingBeforeTheFirstOpeningKeepsTheHeight) {
    // Closing must not restore a height that was never stored: the field stays at 30, and opening
    // then still starts from it.
    search.closeHistory();
    EXPECT_EQ(search.getHeight(), 30);
    search.updateHistoryRows();
    EXPECT_EQ(search.getHeight(), 4 * 30);
}

} // namespace
} // namespace Kivo::test
