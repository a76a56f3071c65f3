/*
 * Checks how a drop-down menu is built from text, how it maps and reports its selection, and how
 * its popup behaves on screen. Tests of building and mapping need no window and compare a one-line
 * description of the menu, where a number is an item's id, a star a tick and brackets a submenu.
 * Tests of the wheel, popup and accessibility put the menu in a window. Popups open and report
 * through the message loop, so those tests run it before they look at the result.
 */
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/menus/MenuShape.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(DropdownMenu, NumbersAppendedItemsAfterTheExistingOnes) {
    GUI_DropdownMenu dropdown("Mode");
    dropdown.addItems("a | b | c | d | e");
    int changes = 0;
    dropdown.onChange = [&] { ++changes; };
    // Bars separate the entries, # makes a heading, and braces enclose the submenu of the entry
    // before them. Numbering goes on after e, so f is 6 and g is 7; the heading and the submenu's
    // own entry take no id. The second argument selects id 7.
    dropdown.addItems("#more | f | sub | { | g | }", 7);
    EXPECT_EQ(dropdown.getNumItems(), 7);
    EXPECT_EQ(describeMenu(*dropdown.getRootMenu()), "1:a 2:b 3:c 4:d 5:e #more 6:f sub[7:g]");
    EXPECT_EQ(dropdown.getText(), "g");
    dropdown.addItems("h");
    EXPECT_EQ(dropdown.getSelectedId(), 7) << "0 leaves the selection";
    pumpMessages();
    // Counted after the message loop has run, since a change could also be reported later.
    EXPECT_EQ(changes, 0);
}

TEST(DropdownMenu, ItsMenuStaysOpenWithThePointerAwayAndThenTakesAPick) {
    // As in the program in front, however long the menu took to come up and wherever the pointer
    // goes: of a program behind the others JUCE closes it within milliseconds.
    TestWindow window;
    GUI_DropdownMenu dropdown("Mode");
    dropdown.addItems("a | b | c");
    window.add(dropdown, {500, 300, 120, 24});
    window.click(dropdown);
    // The menu comes up some time after the click, so it is waited for before the pointer moves
    // off.
    auto* menu = waitForMenu();
    ASSERT_NE(menu, nullptr);
    window.hover({window, {10, 10}});
    pumpMessages(300);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), menu);
    // The index counts from 0 while ids count from 1, so index 1 is b with id 2.
    ASSERT_TRUE(clickDesktopMenuItem(window, 1)); // with no editor above it, on the desktop
    EXPECT_EQ(dropdown.getSelectedId(), 2) << "the pick after the wait is taken";
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST(DropdownMenu, TokenItemsTakeTheirValuePlusOne) {
    GUI_DropdownMenu dropdown("LFO shape");
    // Id 0 stands for no selection, so a value of 0 needs the offset: Sine is 1 and Chaos with
    // value 6 is 7. Headings, separators and the ^ entry get no id, and their value is ignored.
    dropdown.addTokenItems(
        {{"#Shapes", 0}, {"Sine", 0}, {"Tri", 1}, {"-", 0}, {"Chaos", 6}, {"^", 0}, {"User", 8}});
    EXPECT_EQ(describeMenu(*dropdown.getRootMenu()), "#Shapes 1:Sine 2:Tri - 7:Chaos ^ 9:User");
}

TEST(DropdownMenu, TicksThePathToTheChosenItem) {
    GUI_DropdownMenu dropdown("Target");
    dropdown.addItems("top | group | { | inner | deeper | { | deep | } | } | other | { | x | }");
    dropdown.setSelectedId(3, juce::dontSendNotification);
    // Ids are given in reading order through the nesting, which makes deep 3. The submenus above
    // it have no id but are ticked too, so the way to the choice can be followed.
    EXPECT_EQ(describeMenu(dropdown.getMenuToShow()),
              "1:top group*[2:inner deeper*[3:deep*]] other[4:x]");
    // Choosing another item must also clear the ticks along the old path.
    dropdown.setSelectedId(1, juce::dontSendNotification);
    EXPECT_EQ(describeMenu(dropdown.getMenuToShow()),
              "1:top* group[2:inner deeper[3:deep]] other[4:x]");
}

TEST(DropdownMenu, MapsStoredValuesToDisplayTextsAndBack) {
    GUI_DropdownMenu dropdown("Rate");
    // The property exists only once a mapping has been added.
    EXPECT_FALSE(dropdown.getProperties().contains("mapToDisplay"));
    dropdown.addValueMapping("1/4 note", "Quarter");
    // The keys for stored values are in lower case, which lets Half and QUARTER be found whatever
    // their case.
    const GUI_DropdownMenu::TextMap sharedTo{{"half", "1/2 note"}},
        sharedFrom{{"1/2 note", "Half"}};
    // Both kinds of mapping work side by side: Quarter is found in the menu's own, Half in the
    // shared ones.
    dropdown.setSharedMappings(&sharedTo, &sharedFrom);

    const struct {
        const char* stored;
        const char* shown;
    } toDisplay[] = {
        {"Quarter", "1/4 note"}, {"QUARTER", "1/4 note"}, {"Half", "1/2 note"}, {"Whole", "whole"}};
    for (const auto& [stored, shown] : toDisplay)
        EXPECT_EQ(dropdown.mapToDisplay(stored), shown) << stored;
    const struct {
        const char* shown;
        const char* stored;
    } fromDisplay[] = {{"1/4 note", "Quarter"}, {"1/2 note", "Half"}, {"1/4 NOTE", "1/4 NOTE"}};
    for (const auto& [shown, stored] : fromDisplay)
        EXPECT_EQ(dropdown.mapFromDisplay(shown), stored) << shown;

    // The binding calls them through the component's properties.
    const auto& function = dropdown.getProperties()["mapToDisplay"];
    ASSERT_TRUE(function.isMethod());
    const juce::var argument("quarter");
    // The arguments are the object, a pointer to the first argument and the count; the object is
    // left empty here.
    EXPECT_EQ(function.getNativeFunction()({juce::var(), &argument, 1}).toString(), "1/4 note");

    dropdown.addItems("1/4 note | free");
    dropdown.setSelectedId(1);
    EXPECT_EQ(dropdown.getMappedValue(), "Quarter");
    dropdown.setSelectedId(2);
    EXPECT_EQ(dropdown.getMappedValue(), "free");
}

struct DropdownOnAPage : testing::Test {
    DropdownOnAPage() {
        dropdown.addItems("one | two | three");
        skin.add(dropdown, {100, 100, 120, 20});
    }

    // Outlives the menu, which is declared after it and so destroyed first.
    SkinnedWindow skin;
    GUI_DropdownMenu dropdown{"Mode"};
};

TEST_F(DropdownOnAPage, StepsWithTheWheelOnlyWhenAllowedAndNotTooFast) {
    skin.window.wheel(dropdown, -0.2f);
    EXPECT_EQ(dropdown.getSelectedId(), 0) << "the wheel is off by default";

    dropdown.getProperties().set(ViewportEx::wheelEnabledProperty, true);
    skin.window.wheel(dropdown, -0.2f);
    // Comes too soon after the step before it and is dropped; otherwise the selection would be at
    // 2.
    skin.window.wheel(dropdown, -0.2f);
    EXPECT_EQ(dropdown.getSelectedId(), 1) << "nothing selected: down takes the first";
    // The last argument marks the movement as inertial, as a trackpad sends it after the fingers
    // are lifted.
    skin.window.wheel(dropdown, -0.2f, 0, true);
    skin.window.wheel(dropdown, 0.0005f);
    EXPECT_EQ(dropdown.getSelectedId(), 1) << "inertial and tiny steps are ignored";

    skin.window.click({skin.root, {5, 5}}); // lets time pass
    skin.window.wheel(dropdown, 0.2f);
    EXPECT_EQ(dropdown.getSelectedId(), 3) << "up from the first wraps to the last";
}

TEST_F(DropdownOnAPage, OpensItsPopupAsAWindowOutsideAnEditorAndSelectsAsynchronously) {
    int changes = 0;
    dropdown.onChange = [&] { ++changes; };
    dropdown.showPopup();
    EXPECT_TRUE(dropdown.isShowingPopup());
    // The state above is set at once, but the window itself opens on a later turn of the message
    // loop.
    ASSERT_TRUE(pumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* window = juce::Component::getCurrentlyModalComponent();
    EXPECT_TRUE(window->isOnDesktop()) << "a window of its own";
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE(pumpUntil([&] { return !dropdown.isShowingPopup(); }));
    pumpMessages();
    EXPECT_EQ(changes, 0) << "dismissed";

    // A pick closes the popup state at once and tells the owner once, on a later turn.
    dropdown.showPopup();
    // Closes the real menu, so that the pick can be handed in directly below. The late result of
    // this dismissal must not undo the pick or report a second change.
    juce::PopupMenu::dismissAllActiveMenus();
    dropdown.popupFinished(3);
    EXPECT_FALSE(dropdown.isShowingPopup());
    EXPECT_EQ(dropdown.getSelectedId(), 3);
    // The selection is already 3 here, but the owner hears of it only when messages run, so code
    // after a pick must not count on onChange having been called.
    EXPECT_EQ(changes, 0);
    pumpMessages();
    EXPECT_EQ(changes, 1);
}

TEST_F(DropdownOnAPage, OpensTheMidiLearnMenuOnARightClick) {
    skin.window.click(dropdown, rightButton);
    ASSERT_TRUE(pumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    EXPECT_FALSE(dropdown.isShowingPopup()) << "not its own items";
    EXPECT_FALSE(dropdown.isPopupActive());
    // Closes the menu and lets that finish, so no modal component is left for the next test.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(20);
}

TEST_F(DropdownOnAPage, TellsAssistiveTechnologyItsTextAndState) {
    dropdown.setTitle("Filter mode");
    dropdown.setSelectedId(2);
    auto* handler = dropdown.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::comboBox);
    // The chosen text comes before the title, so a change of selection changes the name that is
    // read out.
    EXPECT_EQ(handler->getTitle(), "two Filter mode");
    EXPECT_TRUE(handler->getCurrentState().isExpandable());
    EXPECT_FALSE(handler->getCurrentState().isExpanded());
}

} // namespace
} // namespace Kivo::test
