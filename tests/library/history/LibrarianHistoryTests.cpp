/*
 * Exercises the back and forward history of the librarian's view states. States go in through
 * setCurrent(), are recorded after they have held still for settleMilliseconds, and come back
 * through onNavigate when goBack() or goForward() steps. Because recording waits on the message
 * loop, the tests pump messages between a report and its check.
 */
#include "library/history/LibrarianHistory.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace Kivo {
namespace {

using Item = GUI_Lib_History::HistoryItem;
using Clock = std::chrono::steady_clock;

Item view(int viewState, const char* search = "") {
    Item item;
    item.viewState = viewState;
    item.searchText = search;
    return item;
}

/// Reports a state and waits until the history has recorded it.
void record(GUI_Lib_History& history, const Item& item) {
    int changes = 0;
    // The callback refers to a local variable, so it is taken off again before returning. It
    // replaces any onChange a test had set.
    history.onChange = [&] { ++changes; };
    history.setCurrent(item);
    ASSERT_TRUE(test::pumpUntil([&] { return changes > 0; }));
    history.onChange = nullptr;
}

TEST(LibrarianHistory, recordsAStateOnceItHasHeldStill) {
    GUI_Lib_History history(100);
    for (int report = 0; report < 3; ++report) {
        history.setCurrent(view(report));
        // Each new report restarts the wait. This pause must stay shorter than settleMilliseconds,
        // or a state would be recorded in between and the check for 0 items below would fail.
        test::pumpMessages(100);
    }
    const auto lastReport = Clock::now();
    history.setCurrent(view(3));
    EXPECT_EQ(history.getNumItems(), 0);
    ASSERT_TRUE(test::pumpUntil([&] { return history.getNumItems() > 0; }));
    EXPECT_GE(Clock::now() - lastReport,
              std::chrono::milliseconds(GUI_Lib_History::settleMilliseconds));
    test::pumpMessages(50);
    EXPECT_EQ(history.getNumItems(), 1);
    EXPECT_EQ(history.getPosition(), 0);
}

TEST(LibrarianHistory, mergesStatesThatDifferInTheSearchTextAlone) {
    GUI_Lib_History history(100);
    record(history, view(1, "pad"));
    record(history, view(1, "pads"));
    EXPECT_EQ(history.getNumItems(), 1);
    Item selected = view(1);
    selected.selectionValue = 7;
    // Differs from the entry before in search text and selection, and still merges. record()
    // returning shows that a merge calls onChange too.
    record(history, selected);
    EXPECT_EQ(history.getNumItems(), 1);
    Item otherBlock = view(1);
    // One changed element of the block is enough for a new entry, although viewState is the same.
    otherBlock.stateBlock[100] = 1;
    record(history, otherBlock);
    EXPECT_EQ(history.getNumItems(), 2);
}

TEST(LibrarianHistory, stepsBackAndForwardAndDropsTheForwardEntriesOnANewState) {
    GUI_Lib_History history(100);
    for (int state = 1; state <= 3; ++state)
        record(history, view(state));

    std::vector<int> handedBack;
    history.onNavigate = [&](const Item& item) {
        handedBack.push_back(item.viewState);
        history.setCurrent(view(99)); // what the librarian reports as it applies the state
    };
    history.goBack();
    history.goBack();
    EXPECT_EQ(handedBack, (std::vector<int>{2, 1}));
    EXPECT_FALSE(history.canGoBack());
    EXPECT_TRUE(history.canGoForward());
    // Waits longer than the settle time, so a report of state 99 that was still pending would have
    // been recorded by now.
    test::pumpMessages(GUI_Lib_History::settleMilliseconds + 100);
    EXPECT_EQ(history.getNumItems(), 3); // the reports during the steps were ignored

    history.onNavigate = nullptr;
    // The position is at state 1, so states 2 and 3 are dropped and 1 and 4 remain.
    record(history, view(4));
    EXPECT_EQ(history.getNumItems(), 2);
    EXPECT_EQ(history.getPosition(), 1);
    EXPECT_FALSE(history.canGoForward());
}

TEST(LibrarianHistory, doesNothingAtEitherEnd) {
    GUI_Lib_History history(100);
    int calls = 0;
    history.onNavigate = [&](const Item&) { ++calls; };
    history.onChange = [&] { ++calls; };
    history.goBack();
    history.goForward();
    EXPECT_EQ(calls, 0);

    history.onChange = nullptr;
    record(history, view(1));
    // Set again because record() clears onChange. With a single entry there is still nowhere to
    // step.
    history.onChange = [&] { ++calls; };
    history.goBack();
    history.goForward();
    EXPECT_EQ(calls, 0);
}

TEST(LibrarianHistory, keepsTheNewestEntriesAndCommitsAway) {
    GUI_Lib_History history(3);
    for (int state = 1; state <= 4; ++state)
        record(history, view(state));
    // Of 1, 2, 3 and 4 the limit of 3 keeps 2, 3 and 4, with the position on the last.
    EXPECT_EQ(history.getNumItems(), 3);
    EXPECT_EQ(history.getPosition(), 2);

    std::vector<int> handedBack;
    history.onNavigate = [&](const Item& item) { handedBack.push_back(item.viewState); };
    history.goBack();
    history.goBack();
    EXPECT_EQ(handedBack, (std::vector<int>{3, 2})); // the first state was pushed out
    EXPECT_FALSE(history.canGoBack());
    history.commit();
    EXPECT_EQ(history.getNumItems(), 0);
    // An empty history has position -1.
    EXPECT_EQ(history.getPosition(), -1);
}

} // namespace
} // namespace Kivo
