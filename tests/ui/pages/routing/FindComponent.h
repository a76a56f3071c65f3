/// Finds a component of a type in a tree, for the tests of the routing page.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo::test {

/// The component itself or its first descendant of that type, depth first; null for none.
template <typename T>
T* findIn(juce::Component& parent) {
    if (auto* found = dynamic_cast<T*>(&parent))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findIn<T>(*child))
            return found;
    return nullptr;
}

} // namespace Kivo::test
