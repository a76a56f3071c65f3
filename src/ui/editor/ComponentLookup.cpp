/*
 * Recursive search from the front of the component tree to the back. The screen point is handed
 * down unchanged and converted afresh to each component's own coordinates, and the first branch
 * that takes it ends the walk.
 */
#include "ui/editor/ComponentLookup.h"

namespace Kivo {
namespace {

juce::Component* search(juce::Component& component, juce::Point<int> screenPosition) {
    const auto local = component.getLocalPoint(nullptr, screenPosition);
    // A component that fails here takes its whole subtree out of the search, so a child reaching
    // beyond its parent's bounds is not found there.
    if (!component.isVisible() || !component.getLocalBounds().contains(local) ||
        !component.hitTest(local.x, local.y))
        return nullptr;
    for (int i = component.getNumChildComponents(); --i >= 0;)
        if (auto* found = search(*component.getChildComponent(i), screenPosition))
            return found;
    return &component;
}

} // namespace

juce::Component* findComponentAt(juce::Component& root, juce::Point<int> screenPosition) {
    // Starts at the children, because search would return the root itself when nothing deeper
    // takes the point.
    for (int i = root.getNumChildComponents(); --i >= 0;)
        if (auto* found = search(*root.getChildComponent(i), screenPosition))
            return found;
    return nullptr;
}

juce::Component* findComponentUnderMouse(juce::Component& root) {
    const auto position = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    // Truncated, as the mouse's own integer position is.
    return findComponentAt(root, {static_cast<int>(position.x), static_cast<int>(position.y)});
}

} // namespace Kivo
