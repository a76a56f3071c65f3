/// How the parts of a control that are drawn beside it, in its parent, follow it from parent to
/// parent. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

enum class PartPlace { behindOwner, inFront };

/// Moves `part` into the parent of `owner` and to its place there, or out of its parent when the
/// owner has none. Returns the owner's parent.
inline juce::Component* followParentOf(juce::Component& owner, juce::Component& part,
                                       PartPlace place) {
    auto* parent = owner.getParentComponent();
    if (parent == nullptr) {
        if (auto* current = part.getParentComponent())
            current->removeChildComponent(&part);
        return nullptr;
    }
    const bool behind = place == PartPlace::behindOwner;
    if (part.getParentComponent() != parent)
        parent->addChildComponent(&part, behind ? parent->getIndexOfChildComponent(&owner) : -1);
    if (!behind)
        part.toFront(false);
    else if (parent->getIndexOfChildComponent(&part) > parent->getIndexOfChildComponent(&owner))
        part.toBehind(&owner); // adding a child that is there already leaves its place unchanged
    return parent;
}

} // namespace Kivo
