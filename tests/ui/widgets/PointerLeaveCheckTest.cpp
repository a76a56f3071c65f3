// A component that draws the pointer over it hears once that the pointer has gone, however it
// left, and is then no longer looked at: an idle editor does not wake for it.

#include "ui/widgets/PointerLeaveCheck.h"
#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(PointerLeaveCheck, ReportsOnceThatThePointerHasGoneAndThenStopsLooking) {
    TestWindow window;
    juce::Component row, elsewhere;
    window.add(row, {10, 10, 200, 24});
    window.add(elsewhere, {10, 100, 200, 24});
    int reports = 0;
    PointerLeaveCheck check{row, [&] { ++reports; }};
    constexpr int looks = 3 * PointerLeaveCheck::intervalMs;

    window.hover(row);
    check.watch();
    pumpMessages(looks);
    EXPECT_EQ(reports, 0) << "the pointer is still over the row";
    EXPECT_TRUE(check.isWatching());

    // The pointer goes, as under a menu, without an exit that the row would hear of.
    window.hover(elsewhere);
    pumpMessages(looks);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(check.isWatching());
    pumpMessages(looks);
    EXPECT_EQ(reports, 1);

    // A row that is hidden with the pointer over it shows the pointer no more.
    window.hover(row);
    check.watch();
    row.setVisible(false);
    pumpMessages(looks);
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(check.isWatching());
}

} // namespace
} // namespace Kivo::test
