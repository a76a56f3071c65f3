/*
 * Walks the component tree once into a flat list, then numbers siblings separately under each
 * parent. Components added later stay unnumbered until assignFocusOrder runs again.
 */
#include "ui/editor/FocusOrder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace {

void collectInto(juce::Component& component, std::vector<juce::Component*>& result) {
    for (auto* child : component.getChildren()) {
        result.push_back(child);
        collectInto(*child, result);
    }
}

void numberChildren(juce::Component& component) {
    // Incremented before use, since JUCE reads an order of 0 as none set.
    int order = 0;
    for (auto* child : component.getChildren())
        child->setExplicitFocusOrder(++order);
}

} // namespace

std::vector<juce::Component*> collectChildComponents(juce::Component& component) {
    std::vector<juce::Component*> result;
    collectInto(component, result);
    return result;
}

void assignFocusOrder(juce::Component& component) {
    // The collected list leaves out the component itself, so its own children are numbered here.
    numberChildren(component);
    for (auto* descendant : collectChildComponents(component))
        numberChildren(*descendant);
}
