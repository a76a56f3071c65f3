/*
 * Builds the arpeggiator page from one instance for the preset's own arpeggiator and one for each
 * layer. GUI_Arpeggiator owns the instances, shows one at a time and passes them the engine's play
 * positions. GUI_ArpeggiatorWrapper puts the tabs and frames around it, lays them out and dims the
 * tabs of layers that are switched off. Throughout, tab 0 is the preset's own arpeggiator and tab
 * n + 1 belongs to layer n. The preset's arpeggiator takes precedence: while it is on, no layer's
 * arpeggiator counts as on.
 */
#include "ui/pages/arpeggiator/ArpeggiatorPage.h"

#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"

namespace {

constexpr int mainTab = 0;
/// A layer's instance while the preset's own arpeggiator is on.
constexpr float greyedLayerAlpha = 0.5f;

} // namespace

GUI_Arpeggiator::GUI_Arpeggiator(EditorContext& context)
    : Component("arpeggiator"), editor(context), watches(context) {
    addAndMakeVisible(pages);
    auto& image = editor.image();
    instances[mainTab] = std::make_unique<GUI_ArpeggiatorInstance>(
        editor, image.arp, image.arpPattern, image.sequence, -1);
    instances[mainTab]->setName("main");
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        auto& record = image.layers[size_t(layer)];
        auto& instance = instances[size_t(layer + 1)];
        instance = std::make_unique<GUI_ArpeggiatorInstance>(editor, record.arp, record.arpPattern,
                                                             record.sequence, layer);
        instance->setName("temp" + juce::String(layer + 1));
        // The name is replaced by the layer's own name below and can change with the preset, while
        // this id stays fixed.
        instance->getProperties().set("layoutID", "layer" + juce::String(layer + 1));
        // The predicate holds a reference into the image, which must outlive the instance. The
        // watch on the same field goes with it, because the answer depends on a switch outside the
        // layer's record.
        instance->enablePredicate = [&main = image.arp] { return main.enabled == 0; };
        instance->watch(watches, Kivo::BoundField::onOff(image.arp.enabled));
        instance->alphaMultiplier = greyedLayerAlpha;
    }
    for (auto& instance : instances)
        pages.addPage(instance.get());
    nameLayerInstances();
    pages.showPageAt(mainTab);
}

GUI_Arpeggiator::~GUI_Arpeggiator() {
    // The host deletes the pages that it closes, and these are ours.
    if (auto* shown = pages.getCurrentPage())
        shown->setVisible(false);
}

void GUI_Arpeggiator::nameLayerInstances() {
    const auto& image = editor.image();
    for (int layer = 0; layer < Kivo::numLayers; ++layer)
        instances[size_t(layer + 1)]->setName(
            image.layers[size_t(layer)].properties.name.toString());
}

// JUCE also calls this when an ancestor is added or removed. The names are read again, since
// layers may have been renamed while the page was away.
void GUI_Arpeggiator::parentHierarchyChanged() {
    if (isShowing())
        nameLayerInstances();
}

void GUI_Arpeggiator::refreshLayerPages() {
    nameLayerInstances();
    for (auto& instance : instances)
        instance->refresh();
}

std::vector<int> GUI_Arpeggiator::getTabIndices() {
    return OSHelpers::Layer::getArpLayers(editor.image());
}

void GUI_Arpeggiator::showPage(int tab) {
    if (tab >= 0 && tab < numInstances)
        pages.showPageAt(tab);
}

// A negative layer asks for the preset's own arpeggiator. There is no upper check, so the layer
// must be below numLayers.
bool GUI_Arpeggiator::isLayerOn(int layer) const {
    const auto& image = editor.image();
    if (layer < 0)
        return image.arp.enabled != 0;
    return image.arp.enabled == 0 && image.layers[size_t(layer)].arp.enabled != 0;
}

// Gives false for a layer out of range, including the -1 of the preset's own arpeggiator.
bool GUI_Arpeggiator::getLayerFlag(int layer) const {
    return layer >= 0 && layer < Kivo::numLayers &&
           editor.image().featureMatrix[size_t(layer)].layerOff != 0;
}

void GUI_Arpeggiator::updatePlayPositions() {
    auto& engine = editor.getOS();
    const bool mainOn = engine.image().arp.enabled != 0;
    for (int tab = 0; tab < numInstances; ++tab) {
        auto& instance = *instances[size_t(tab)];
        // Hidden instances are passed over and keep the last position they were given.
        if (!instance.isShowing())
            continue;
        const int layer = tab - 1;
        // Stays at -1 unless the instance's arpeggiator is the one at work: with the main one on,
        // every layer gets -1.
        float position = -1.0f;
        if (layer < 0)
            position = mainOn ? engine.getArpPlayPosition() : -1.0f;
        else if (!mainOn && instance.getRecord().enabled != 0)
            position = engine.getLayerArpPlayPosition(layer);
        instance.setPlayPosition(position);
    }
}

juce::ApplicationCommandTarget* GUI_Arpeggiator::getNextCommandTarget() {
    return dynamic_cast<juce::ApplicationCommandTarget*>(pages.getCurrentPage());
}

GUI_ArpeggiatorWrapper::GUI_ArpeggiatorWrapper(EditorContext& context,
                                               std::unique_ptr<GUI_Arpeggiator> made)
    : GUI_MultiPageLayerWrapper(context, *made), body(std::move(made)) {
    addAndMakeVisible(tabs);
    addAndMakeVisible(frame);
    // Each call goes behind all the others, so the last one ends up furthest back: outerFrame,
    // then frame, then tabs.
    tabs.toBack();
    frame.toBack();
    outerFrame.toBack();
    for (int tab = 0; tab < GUI_LayerButtonBar::numTabs; ++tab)
        tabs.addTab(bar.getTab(tab));
    tabs.colourId = Kivo::Colour::frame;
}

GUI_ArpeggiatorWrapper::~GUI_ArpeggiatorWrapper() {
    // Destroying a page that still shows does not call visibilityChanged, so the previews are
    // switched off here.
    editor.getOS().setPatternPreviewsHeard(false);
}

void GUI_ArpeggiatorWrapper::refresh() {
    GUI_MultiPageLayerWrapper::refresh();
    bar.refresh();
    // Comes after the other updates, so that the dimmed alpha is the one that stands.
    showLayerFlags();
}

void GUI_ArpeggiatorWrapper::timerStep() {
    GUI_MultiPageLayerWrapper::timerStep();
    showLayerFlags();
}

// Only dims. It does not give a tab its full alpha back when the flag is cleared.
void GUI_ArpeggiatorWrapper::showLayerFlags() {
    for (int layer = 0; layer < Kivo::numLayers; ++layer)
        if (body->getLayerFlag(layer))
            bar.getTab(layer + 1).setAlpha(switchedOffTabAlpha);
}

void GUI_ArpeggiatorWrapper::resized() {
    // The constants come first, because a document sees only the names of those before it.
    layout.setLayout({"constants.json", "page_arp.json"});
}

void GUI_ArpeggiatorWrapper::visibilityChanged() {
    // Edited notes sound only while the page shows.
    editor.getOS().setPatternPreviewsHeard(isShowing());
    GUI_MultiPageLayerWrapper::visibilityChanged();
}

std::unique_ptr<FrontPage> makeArpeggiatorPage(EditorContext& editor) {
    return std::make_unique<GUI_ArpeggiatorWrapper>(editor,
                                                    std::make_unique<GUI_Arpeggiator>(editor));
}
