/*
 * Builds a row of tabs in which tab 0 is the main one and tab n stands for layer n - 1 of the
 * engine. The constructor ties each layer tab to its layer's record: renaming, copying and pasting
 * work on that record, and a watch on its name keeps the tab's text in step. layout places the
 * tabs that getVisibleTabs names, and refresh renews the texts and tabs before laying them out
 * again. updateMeters reads the engine's activity anew at each call.
 */
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"

#include "engine/OS.h"
#include "model/tables/DisplayNames.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/layertabs/LayerTabFactory.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

/// An activity counter of 200 ticks shows as a level of 2.
constexpr float levelPerTick = 0.01f;
constexpr float noPlayPosition = -1.0f;

// For layer tabs only: tab 3 gives 2, while tab 0 would wrap round to the largest size_t.
size_t layerOf(int tab) {
    return static_cast<size_t>(tab - 1);
}

} // namespace

GUI_LayerButtonBar::GUI_LayerButtonBar(EditorContext& context, LayerTab::Style style)
    : editor(context), watches(context) {
    setName("buttonbar");
    setTitle("layer buttons");
    setDescription("layer buttons");
    setFocusContainerType(FocusContainerType::focusContainer);

    for (auto& tab : tabs)
        tab = makeLayerTab(editor, style);

    auto& main = getTab(0);
    main.setButtonText("Main");
    main.setLayerIndex(LayerTab::mainTab);
    addAndMakeVisible(main);
    main.setToggleState(true, juce::dontSendNotification);

    auto& engine = editor.getOS();
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        const int index = layer + 1;
        auto& tab = getTab(index);
        // The callbacks below keep a reference to this record, so the engine's layers must stay
        // where they are for as long as the tabs can call back.
        auto& record = engine.image().layers[static_cast<size_t>(layer)];
        tab.setLayerIndex(layer);
        // The name is written straight into the record, past any bound control, so the refresh of
        // the field and the undo step have to be asked for here.
        tab.onRename = [this, &record](const juce::String& name) {
            record.properties.name.assign(name);
            editor.getDirectMemory().refresh(&record.properties.name);
            editor.requestUndoSnapshot(false);
        };
        tab.onCopy = [this, &record] { editor.getLayerClipboard().copy(record); };
        // A paste is not limited to one known field, so all pages and all bound controls are
        // refreshed. The undo step is requested last, once the engine has been updated.
        tab.onPaste = [this, layer] {
            auto& os = editor.getOS();
            editor.getLayerClipboard().paste(os, os.image(), layer);
            editor.refreshAll();
            editor.getDirectMemory().refreshAll();
            os.update();
            editor.requestUndoSnapshot(false);
        };
        tab.onShiftClick = [] {};
        tab.onClick = [] {};
        watches.watch(Kivo::BoundField(record.properties.name),
                      [this, index] { getTab(index).setButtonText(tabText(index)); });
        tab.setButtonText(tabText(index));
        addAndMakeVisible(tab);
    }
}

GUI_LayerButtonBar::~GUI_LayerButtonBar() {
    // The last tab goes first, as they were made.
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab)
        tab->reset();
}

juce::String GUI_LayerButtonBar::tabText(int tab) const {
    if (tab == 0)
        return "Main";
    return OSHelpers::Layer::getLayerName(editor.image(), static_cast<int>(layerOf(tab)));
}

void GUI_LayerButtonBar::layout() {
    // Without the callback the list is empty and every tab is hidden, the main one included.
    const auto shown = getVisibleTabs ? getVisibleTabs() : std::vector<int>{};
    const auto area = getButtonArea();
    juce::FlexBox row(juce::FlexBox::Direction::row, juce::FlexBox::Wrap::noWrap,
                      juce::FlexBox::AlignContent::stretch, juce::FlexBox::AlignItems::stretch,
                      juce::FlexBox::JustifyContent::flexStart);
    // Going by index keeps the tabs in number order whatever the order of the list: 3, 0, 1 is
    // shown as 0, 1, 3.
    for (int index = 0; index < numTabs; ++index) {
        auto& tab = getTab(index);
        tab.setVisible(std::ranges::find(shown, index) != shown.end());
        if (!tab.isVisible())
            continue;
        // A tab starts at widestTab, which is also its limit, and shrinks towards narrowestTab
        // when the row is too short for all.
        row.items.add(juce::FlexItem(tab)
                          .withWidth(widestTab)
                          .withHeight(static_cast<float>(area.getHeight()))
                          .withFlex(1.0f)
                          .withMinWidth(narrowestTab)
                          .withMaxWidth(widestTab));
        row.items.add(juce::FlexItem(gap, static_cast<float>(area.getHeight())).withFlex(0, 0));
    }
    row.performLayout(area);
}

void GUI_LayerButtonBar::refresh() {
    getTab(0).refresh();
    for (int index = 1; index < numTabs; ++index) {
        getTab(index).setButtonText(tabText(index));
        getTab(index).refresh();
    }
    layout();
    visibilityChanged();
    repaint();
}

void GUI_LayerButtonBar::updateMeters() {
    auto& engine = editor.getOS();
    const bool still = editor.limitsAnimations();
    auto& main = getTab(0);
    main.setLevel(0.0f);
    main.updateAlpha();
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        auto& tab = getTab(layer + 1);
        // An activity of 50 gives a level of 0.5. With animations limited, the resting values are
        // still sent, so a level or position shown before does not stay behind.
        tab.setLevel(still ? 0.0f : engine.getActivity().ofLayer(layer) * levelPerTick);
        tab.setPlayPosition(still ? noPlayPosition : engine.getLayerArpPlayPosition(layer));
        tab.updateAlpha();
    }
}
