/// The selected steps or notes of one pattern editor, shared by all its strips, which repaint when
/// it changes. For the message thread.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

class PatternSelection {
public:
    using Listener = std::function<void()>;

    /// Tells the listeners only when the index was new.
    void add(int index);
    /// With `shiftFollowing`, every index above this one moves down by one, as when an item of a
    /// list is taken out.
    void remove(int index, bool shiftFollowing);
    void clear();
    /// The same indexes in any order change nothing; otherwise the listeners hear once.
    void set(const std::vector<int>& indexes);
    void addAll(const PatternSelection& other);

    bool contains(int index) const { return selected.contains(index); }
    int size() const { return static_cast<int>(selected.size()); }
    bool empty() const { return selected.empty(); }
    /// Ascending.
    std::vector<int> toArray() const { return {selected.begin(), selected.end()}; }
    const std::set<int>& indexes() const { return selected; }

    /// Listeners are called in the order in which they were added.
    int addListener(Listener listener);
    void removeListener(int id) { listeners.erase(id); }

private:
    void notify() const;

    std::set<int> selected;
    std::map<int, Listener> listeners;
    int nextListenerId = 0;
};
