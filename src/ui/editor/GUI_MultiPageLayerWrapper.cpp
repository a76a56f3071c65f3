#include "ui/editor/GUI_MultiPageLayerWrapper.h"

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/roles/MultiPageInterface.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>

namespace {

constexpr int mainTab = 0;

} // namespace

GUI_MultiPageLayerWrapper::GUI_MultiPageLayerWrapper(EditorContext& context,
                                                     GUI_MultiPageInterface& body)
    : editor(context), page(body), bar(context, LayerTab::Style::plain) {
    addAndMakeVisible(page.getComponent());
    addAndMakeVisible(bar);
    bar.getVisibleTabs = [this] { return page.getTabIndices(); };

    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index) {
        auto& tab = bar.getTab(index);
        tab.onShiftClick = [this, index] { flipLayerSwitch(index); };
        // The listeners, and so componentChanged, run before this.
        tab.onClick = [this, index] {
            if (index != mainTab && editor.image().arp.enabled == 0)
                editor.selectLayer(index - 1);
        };
        tab.addListener(this);
    }
    bar.getTab(mainTab).setToggleState(true, juce::dontSendNotification);
}

GUI_MultiPageLayerWrapper::~GUI_MultiPageLayerWrapper() {
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        bar.getTab(index).removeListener(this);
}

int GUI_MultiPageLayerWrapper::getSelectedTab() const {
    return editor.instanceRecords().arpSeq.selectedTab;
}

void GUI_MultiPageLayerWrapper::flipLayerSwitch(int tab) {
    if (tab == mainTab || tab >= GUI_LayerButtonBar::numTabs)
        return;
    auto& layerOff = editor.image().featureMatrix[size_t(tab - 1)].layerOff;
    layerOff ^= 1;
    editor.getDirectMemory().refresh(&layerOff);
    editor.commit();
    editor.requestUndoSnapshot(false);
}

void GUI_MultiPageLayerWrapper::componentChanged(juce::Component& clicked) {
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        if (&bar.getTab(index) == &clicked) {
            select(index);
            return;
        }
}

void GUI_MultiPageLayerWrapper::select(int tab) {
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        bar.getTab(index).setToggleState(index == tab, juce::dontSendNotification);
    page.showPage(tab);
    editor.instanceRecords().arpSeq.selectedTab = tab;
}

void GUI_MultiPageLayerWrapper::refresh() {
    page.refreshLayerPages();
    bar.refresh();
    int tab = getSelectedTab();
    const auto shown = page.getTabIndices();
    if (tab < 0 || tab >= GUI_LayerButtonBar::numTabs ||
        std::ranges::find(shown, tab) == shown.end())
        tab = mainTab;
    select(tab);
    visibilityChanged();
    repaint();
}

void GUI_MultiPageLayerWrapper::timerStep() {
    page.timerStep();
    updateMeters();
}

void GUI_MultiPageLayerWrapper::visibilityChanged() {
    if (isShowing())
        bar.layout();
    GUI_Page::visibilityChanged();
}
