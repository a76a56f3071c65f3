/// Finding components of a type in a tree of them: for the programs and tests that drive the
/// editor from outside, which know the type they look for but not where it sits.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

/// Adds `parent`, if it is a `T`, then every descendant that is, depth first.
template <typename T>
void collectIn(juce::Component& parent, std::vector<T*>& found) {
    if (auto* match = dynamic_cast<T*>(&parent))
        found.push_back(match);
    for (auto* child : parent.getChildren())
        collectIn(*child, found);
}

/// `parent` and every descendant that is a `T`, depth first.
template <typename T>
std::vector<T*> findAllIn(juce::Component& parent) {
    std::vector<T*> found;
    collectIn(parent, found);
    return found;
}

/// `parent` itself or its first descendant that is a `T`, depth first; null for none.
template <typename T>
T* findIn(juce::Component& parent) {
    if (auto* found = dynamic_cast<T*>(&parent))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findIn<T>(*child))
            return found;
    return nullptr;
}

} // namespace Kivo
