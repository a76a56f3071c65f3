/*
 * Keeps the selected indexes as a sorted set and calls the listeners directly after a change,
 * before the changing call returns, so that they already see the new set.
 */
#include "ui/parts/patterns/PatternSelection.h"

#include <algorithm>

void PatternSelection::add(int index) {
    if (selected.insert(index).second)
        notify();
}

// Taking 5 out of {2, 5, 7} with shifting gives {2, 6}. An index above all selected ones changes
// nothing, and nobody is told.
void PatternSelection::remove(int index, bool shiftFollowing) {
    if (!shiftFollowing) {
        if (selected.erase(index) != 0)
            notify();
        return;
    }
    std::set<int> shifted;
    for (const int selectedIndex : selected)
        if (selectedIndex < index)
            shifted.insert(selectedIndex);
        else if (selectedIndex > index)
            shifted.insert(selectedIndex - 1);
    if (shifted != selected) {
        selected = std::move(shifted);
        notify();
    }
}

void PatternSelection::clear() {
    if (selected.empty())
        return;
    selected.clear();
    notify();
}

void PatternSelection::set(const std::vector<int>& indexes) {
    if (indexes.size() == selected.size() &&
        std::ranges::all_of(indexes, [this](int index) { return selected.contains(index); }))
        return;
    selected = {indexes.begin(), indexes.end()};
    notify();
}

void PatternSelection::addAll(const PatternSelection& other) {
    for (const int index : other.selected)
        add(index);
    notify();
}

// Ids only rise and are not given out again, which is also what makes the map's order the order of
// adding.
int PatternSelection::addListener(Listener listener) {
    const int id = nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

// Goes through the listeners as they stood when the round began; one added meanwhile first hears
// of the next change.
void PatternSelection::notify() const {
    // A listener may add or remove listeners.
    const auto current = listeners;
    for (const auto& [id, listener] : current)
        if (listener)
            listener();
}
