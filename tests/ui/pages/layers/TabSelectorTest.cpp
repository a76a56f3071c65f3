// The tab row of the sections with several pages: one report per turn of the message loop, radio
// behaviour, numbered empty names and equal widths.

#include "support/MessageLoop.h"
#include "ui/pages/layers/GUI_TabSelector.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(TabSelector, ReportsTheTabThatIsOnOnceAfterTheClicks) {
    GUI_TabSelector tabs({"LFO 1", "", "STEP 1", "STEP 2"});
    std::vector<int> reports;
    tabs.onChange = [&](int tab) { reports.push_back(tab); };
    tabs.setSize(301, 20);
    EXPECT_EQ(tabs.getTab(1).getButtonText(), "2") << "an empty name shows its place";
    // The width of 301 leaves no remainder: three gaps of 3 take 9, and the other 292 divide by
    // four tabs into 73 each.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs.getTab(i).getWidth(), 73) << "equal widths, 3 pixels apart";
    EXPECT_EQ(tabs.getTab(3).getRight(), 301);

    // triggerClick only posts a message, so neither click has acted until the loop is pumped. Both
    // then land before the report, which names the tab left on, 1, and not the 2 clicked first.
    tabs.getTab(2).triggerClick();
    tabs.getTab(1).triggerClick();
    pumpMessages(20);
    EXPECT_EQ(reports, std::vector<int>{1}) << "two clicks, one report";
    EXPECT_FALSE(tabs.getTab(2).getToggleState());

    // Clicking the tab that is already on still adds a report, but does not switch it off.
    tabs.getTab(1).triggerClick();
    pumpMessages(20);
    EXPECT_EQ(reports, (std::vector<int>{1, 1})) << "the tab that is on stays on";
}

TEST(TabSelector, AClickSelectsWithoutTakingTheFocusThatWouldRingTheTab) {
    TestWindow window;
    GUI_TabSelector tabs({"ENV1", "ENV2"});
    window.add(tabs, {10, 10, 200, 20});
    window.click(tabs.getTab(1));
    pumpMessages(20);
    EXPECT_TRUE(tabs.getTab(1).getToggleState());
    EXPECT_FALSE(tabs.getTab(1).hasKeyboardFocus(false));
    EXPECT_TRUE(tabs.getTab(1).getWantsKeyboardFocus()) << "the keyboard still reaches it";
}

TEST(TabSelector, WithoutNamesReportsNoTab) {
    GUI_TabSelector tabs({});
    // Setting a size makes the layout run with no tabs to share the width, before the count and
    // the selection of -1 are read.
    tabs.setSize(100, 20);
    EXPECT_EQ(tabs.getNumTabs(), 0);
    EXPECT_EQ(tabs.getSelectedTab(), -1);
}

} // namespace
} // namespace Kivo::test
