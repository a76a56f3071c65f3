/// Files dragged from the desktop onto a test window's components, as the window's peer hands on
/// such a drag, and the spots that reach every part of a component.
#pragma once

#include "ui/support/TestWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kivo::test {

/// The files hover at the spot, then are dropped when something takes them, or leave with the
/// pointer when nothing does. The drop arrives on a later turn of the message loop. False when
/// refused.
inline bool dropFiles(TestWindow& window, Spot spot, const juce::StringArray& files) {
    juce::ComponentPeer::DragInfo drag;
    drag.files = files;
    drag.position = window.getLocalPoint(&spot.component, spot.position);
    auto* peer = window.getPeer();
    if (peer->handleDragMove(drag)) {
        peer->handleDragDrop(drag);
        return true;
    }
    peer->handleDragExit(drag);
    return false;
}

/// A spot for each component that shows inside `target`, where the pointer lands on it: points
/// `step` apart over the target, each kept when it is the first to hit its component. A drop may
/// make the place anew (a set that changes on disk is read again), so the components are held
/// safely: one that went away since reads as null.
inline std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::Point<int>>>
spotsInside(TestWindow& window, juce::Component& target, int step = 8) {
    std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::Point<int>>> spots;
    for (int y = step / 2; y < target.getHeight(); y += step)
        for (int x = step / 2; x < target.getWidth(); x += step) {
            auto* hit = window.getComponentAt(window.getLocalPoint(&target, juce::Point{x, y}));
            const bool inside = hit == &target || target.isParentOf(hit);
            const bool known =
                std::ranges::any_of(spots, [hit](const auto& spot) { return spot.first == hit; });
            if (inside && !known)
                spots.emplace_back(hit, juce::Point{x, y});
        }
    return spots;
}

} // namespace Kivo::test
