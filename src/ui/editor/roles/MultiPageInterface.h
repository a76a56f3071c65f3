/// A page body with one sub-page per layer tab, shown under the layer button bar of the
/// multi-page wrapper; the arpeggiator page is one. Tab 0 is Main, tab n is layer n - 1. For the
/// message thread.
#pragma once

#include <vector>

namespace juce {
class Component;
}

class GUI_MultiPageInterface {
public:
    virtual ~GUI_MultiPageInterface() = default;

    /// The body itself, which the wrapper shows under its tabs.
    virtual juce::Component& getComponent() = 0;
    /// Re-reads every sub-page.
    virtual void refreshLayerPages() {}
    /// The tabs to show, in order: 0 first, then the layers that have a sub-page.
    virtual std::vector<int> getTabIndices() { return {0}; }
    virtual void showPage(int /*tab*/) {}
    /// While the wrapper is current, 60 times a second.
    virtual void timerStep() {}
};
