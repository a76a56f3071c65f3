/*
 * Keeps the layer tabs, the layer's panel and the oscillator panel on the same layer, and swaps
 * them as a group for the sample editor. The toggle states of the tabs hold the selection:
 * selectLayer writes them and getSelectedLayer reads them back, with no separate index to keep in
 * step. The first refresh puts layer 0 into the frame, later ones update the items that exist.
 * While the sample editor is shown, the meter step goes to it alone.
 */
#include "ui/pages/layers/GUI_Layer.h"

#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/pages/layers/GUI_LayerItem.h"

GUI_Layer::GUI_Layer(EditorContext& context)
    : GUI_Page("layers"), editor(context), header(context), frame(context),
      oscillators(context, std::make_unique<GUI_AddButton>()) {
    // The frames join the selected tab of each bar to the panel below it.
    for (auto* button : oscillators.header.getButtons())
        if (button != nullptr)
            oscTabs.addTab(*button);
    layTabs.panelCornerSize = 0.0f;
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        layTabs.addTab(header.getTab(index));
    // Children added later are drawn on top, so each tab frame comes before the bar and the panel
    // that it joins.
    for (auto* child : std::initializer_list<juce::Component*>{
             &layTabs, &header, &frame, &oscTabs, &oscillators.header, &oscillators.frame})
        addAndMakeVisible(*child);
}

GUI_Layer::~GUI_Layer() {
    // Saves the set while the sections it reloads still exist.
    sampleEditor.reset();
}

void GUI_Layer::resized() {
    layout.setLayout({"constants.json", "page_layers.json"});
}

void GUI_Layer::parentHierarchyChanged() {
    GUI_Page::parentHierarchyChanged();
    // JUCE also calls this when the page is taken out of its parent, and there is nothing to
    // refresh then. It can come more than once, which the built flag in refresh allows for.
    if (getParentComponent() != nullptr)
        refresh();
}

void GUI_Layer::refresh() {
    header.refresh();
    if (!built) {
        built = true;
        frame.setLayer(0);
    } else {
        // getItem can give null for a layer, so the loop passes over those.
        for (int layer = 0; layer < Kivo::numLayers; ++layer)
            if (auto* item = frame.getItem(layer))
                item->refresh();
    }
    // The page may have been hidden when the item was built.
    if (auto* item = frame.getItem(frame.getSelectedLayer()))
        item->refreshIfStale();
    frame.resized();
    oscillators.refresh();
    if (isSampleEditorShown())
        sampleEditor->refresh();

    // With the tab of layer 5 on and layers 0 and 2 listed, 5 is not found and layer 0 is
    // selected, which also closes the sample editor. If the selection is still listed, or the list
    // is empty, the oscillator panel just follows it and the sample editor stays open.
    const auto listed = OSHelpers::Layer::getLayerList(editor.image());
    if (!listed.empty() && std::ranges::find(listed, getSelectedLayer()) == listed.end())
        selectLayer(listed.front());
    else
        oscillators.selectLayer(getSelectedLayer());
    resized();
    repaint();
}

void GUI_Layer::selectLayer(int layer) {
    closeSampleEditor();
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index) {
        auto& tab = header.getTab(index);
        tab.setToggleState(tab.getLayerIndex() == layer, juce::dontSendNotification);
    }
    // For Main the tabs are already set at this point, while the frame and the oscillators keep
    // the layer they had.
    if (layer < 0 || layer >= Kivo::numLayers)
        return;
    frame.setLayer(layer);
    oscillators.selectLayer(layer);
}

int GUI_Layer::getSelectedLayer() {
    for (int index = 0; index < GUI_LayerButtonBar::numTabs; ++index)
        if (auto& tab = header.getTab(index); tab.getToggleState())
            return tab.getLayerIndex();
    return LayerTab::mainTab;
}

void GUI_Layer::selectOscillator(int slot) {
    closeSampleEditor();
    oscillators.selectOscillator(slot, false);
}

bool GUI_Layer::isSampleEditorShown() const {
    // isVisible reads the component's own flag, so the editor still counts as shown while the page
    // around it is hidden.
    return sampleEditor != nullptr && sampleEditor->getComponent().isVisible();
}

void GUI_Layer::showSampleEditor(int slot, const juce::String& name) {
    // Made once and then kept, hidden, between uses. It joins the page invisible, and resized lets
    // the layout place it before it is first shown.
    if (sampleEditor == nullptr) {
        sampleEditor = makeSampleEditor(editor);
        addChildComponent(sampleEditor->getComponent());
        resized();
    }
    const int layer = getSelectedLayer();
    sampleEditor->openSample(slot, name);
    sampleEditor->getComponent().setVisible(true);
    sampleEditor->getComponent().toFront(false);
    sampleEditor->setOscillator(layer >= 0 && layer < Kivo::numLayers ? layer : -1, slot);
    sampleEditor->setLiveUpdate(true);
    sampleEditor->refresh();
    showOwnSections(false);
}

void GUI_Layer::closeSampleEditor() {
    // The early return lets selectLayer and selectOscillator call this each time without checking
    // first.
    if (!isSampleEditorShown())
        return;
    sampleEditor->getComponent().setVisible(false);
    sampleEditor->clearSelection();
    sampleEditor->setLiveUpdate(false);
    showOwnSections(true);
}

void GUI_Layer::showOwnSections(bool show) {
    for (auto* child : std::initializer_list<juce::Component*>{
             &layTabs, &header, &frame, &oscTabs, &oscillators.header, &oscillators.frame})
        child->setVisible(show);
}

void GUI_Layer::updateMeters() {
    if (isSampleEditorShown()) {
        sampleEditor->updateMeters();
        return;
    }
    header.updateMeters();
    for (int layer = 0; layer < Kivo::numLayers; ++layer)
        if (auto* item = frame.getItem(layer))
            item->updateMeters();
    oscillators.timerStep();
}

std::unique_ptr<FrontPage> makeLayersPage(EditorContext& editor) {
    return std::make_unique<GUI_Layer>(editor);
}
