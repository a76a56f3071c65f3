/// Keyboard focus that follows the order in which children were added, not their places on the
/// screen. For the message thread.
#pragma once

#include <vector>

namespace juce {
class Component;
}

/// Every descendant, depth first, each before its own children.
std::vector<juce::Component*> collectChildComponents(juce::Component& component);

/// Numbers the children of the component and of every descendant 1, 2, 3 … in child order.
void assignFocusOrder(juce::Component& component);
