// A component that draws the pointer over it hears once that the pointer has gone, however it
// left, and is then no longer looked at; a pointer that rests over it is looked at by the clock
// only while something modal could keep its exit: an idle editor does not wake for it.

#include "ui/widgets/PointerLeaveCheck.h"
#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(PointerLeaveCheck, ReportsOnceThatThePointerHasGoneAndThenStopsLooking) {
    TestWindow window;
    juce::Component row, elsewhere, menu;
    window.add(row, {10, 10, 200, 24});
    window.add(elsewhere, {10, 100, 200, 24});
    window.add(menu, {10, 100, 200, 24});
    menu.setVisible(false);
    int reports = 0;
    PointerLeaveCheck check{row, [&] { ++reports; }};
    constexpr int looks = 3 * PointerLeaveCheck::intervalMs;

    window.hover(row);
    check.watch();
    // Its first look comes a moment after it begins, however late its clock runs.
    EXPECT_TRUE(pumpUntil([&] { return !check.isLooking(); }))
        << "with nothing modal, its exit will come";
    pumpMessages(looks);
    EXPECT_EQ(reports, 0) << "the pointer is still over the row";
    EXPECT_TRUE(check.isWatching());
    EXPECT_FALSE(check.isLooking());

    // The pointer goes as a menu opens, which keeps the exit from the row.
    menu.setVisible(true);
    menu.enterModalState(false);
    EXPECT_TRUE(check.isLooking());
    window.hover(elsewhere);
    EXPECT_TRUE(pumpUntil([&] { return reports > 0; })) << "its clock saw the pointer go";
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(check.isWatching());
    pumpMessages(looks);
    EXPECT_EQ(reports, 1);
    menu.exitModalState(0);
    menu.setVisible(false);
    pumpMessages(looks);

    // The pointer goes without a menu: the exit tells at once.
    window.hover(row);
    check.watch();
    pumpMessages(looks);
    window.hover(elsewhere);
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(check.isWatching());

    // A row that is hidden with the pointer over it shows the pointer no more.
    window.hover(row);
    check.watch();
    row.setVisible(false);
    pumpMessages(looks);
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(check.isWatching());
}

} // namespace
} // namespace Kivo::test
