/*
 * Turns a stream of reported states into a bounded list with a current position. `setCurrent`
 * parks a state and starts the timer, `timerCallback` records it once reports have paused, and
 * `step` moves the position and hands the stored state back.
 */
#include "library/history/LibrarianHistory.h"

#include <cmath>

namespace Kivo {

GUI_Lib_History::GUI_Lib_History(int maxItems) : maxItems(maxItems) {}

GUI_Lib_History::~GUI_Lib_History() {
    stopTimer();
}

void GUI_Lib_History::setCurrent(const HistoryItem& item) {
    if (navigating)
        return;
    pending = item;
    lastReport = juce::Time::getMillisecondCounterHiRes();
    startTimer(settleMilliseconds);
}

void GUI_Lib_History::commit() {
    // At position 2, items 0 and 1 stay and 1 becomes current; the maximum covers an empty history
    // at -1.
    items.resize(static_cast<size_t>(std::max(0, position)));
    position = getNumItems() - 1;
}

void GUI_Lib_History::timerCallback() {
    // A timer that is started again may keep its first deadline, or come early.
    const double waited = juce::Time::getMillisecondCounterHiRes() - lastReport;
    if (waited < settleMilliseconds) {
        startTimer(std::max(1, static_cast<int>(std::ceil(settleMilliseconds - waited))));
        return;
    }
    stopTimer();
    // A new state drops what lay ahead of the current one.
    items.resize(static_cast<size_t>(position + 1));
    // The newer of two like states wins, with its search text and selection.
    if (!items.empty() && items.back().isSameEntry(pending))
        items.pop_back();
    items.push_back(pending);
    position = getNumItems() - 1;
    while (getNumItems() > maxItems) {
        items.erase(items.begin());
        --position;
    }
    if (onChange)
        onChange();
}

void GUI_Lib_History::step(int direction) {
    // Put back on every way out, so a step nested in a callback leaves the outer one's flag
    // raised.
    const bool wasNavigating = navigating;
    navigating = true;
    const struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{navigating, wasNavigating};

    const bool possible = direction < 0 ? canGoBack() : canGoForward();
    if (!possible)
        return;
    position += direction;
    if (onNavigate) {
        // A copy, as the callback may change the history.
        const auto entry =
            position < getNumItems() ? items[static_cast<size_t>(position)] : HistoryItem{};
        onNavigate(entry);
    }
    if (onChange)
        onChange();
}

} // namespace Kivo
