/// The row of seventeen layer tabs on top of every page that works per layer: "Main", then one tab
/// per layer slot. It keeps the labels in step with the layer names, lays the visible tabs out side
/// by side, feeds them activity and arpeggiator positions, and gives the layer tabs the copy, paste
/// and rename that every page shares. Pages add their own actions on top. For the message thread.
#pragma once

#include "ui/editor/layertabs/LayerTab.h"
#include "ui/widgets/binding/BindingSet.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class EditorContext;

class GUI_LayerButtonBar : public juce::Component {
public:
    static constexpr int numTabs = 17; ///< Main and the sixteen layers
    static constexpr int widestTab = 200, narrowestTab = 10, gap = 3;

    GUI_LayerButtonBar(EditorContext& editor, LayerTab::Style style);
    ~GUI_LayerButtonBar() override;

    /// The tabs to show, 0 for Main and n for layer n - 1; every owner sets it before the bar is
    /// first given a size.
    std::function<std::vector<int>()> getVisibleTabs;

    /// Index 0 is Main, index n is layer n - 1.
    LayerTab& getTab(int index) { return *tabs[static_cast<size_t>(index)]; }

    /// Relabels, lays out and redraws every tab.
    void refresh();
    /// One step of the owner's timer: activity levels and arpeggiator positions.
    void updateMeters();

    /// Shares the width out equally, up to the widest tab, from the left.
    virtual void layout();
    /// Where the tabs go; owners may narrow it.
    virtual juce::Rectangle<int> getButtonArea() { return getLocalBounds(); }

    void resized() override { layout(); }

private:
    juce::String tabText(int tab) const;

    EditorContext& editor;
    std::array<std::unique_ptr<LayerTab>, numTabs> tabs;
    /// The tabs follow their layers' names through it.
    Kivo::BindingSet watches;
};
