/*
 * Wires the row of layer tabs to the editor's commands and keeps one panel row per layer beneath
 * it. A click on a tab marks that tab and asks the editor to select the layer; adding or deleting
 * changes the preset image first and then refreshes the whole editor. The tabs shown come from the
 * image's layer list, and a watch on the stored names refreshes the bar when one changes. The
 * frame builds a row the first time its layer is set and from then on only switches visibility, so
 * a row and its controls live until the frame goes.
 */
#include "ui/pages/layers/GUI_LayerFrame.h"

#include "engine/edits/LayerEdits.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr int addButtonGap = 3;
constexpr float frameCorner = 8.0f;

} // namespace

// The header ------------------------------------------------------------------------------------

GUI_LayerHeader::GUI_LayerHeader(EditorContext& context)
    : GUI_LayerButtonBar(context, LayerTab::Style::plain), editor(context), nameWatches(context) {
    setName("layHeader");
    setTitle("layer header");
    setDescription("layer header");
    setFocusContainerType(FocusContainerType::focusContainer);

    // Tab numbers run one above layer numbers: layer 0 gives tab 1 and layer 15 gives tab 16, so
    // tab 0 never enters this list.
    getVisibleTabs = [this] {
        std::vector<int> tabs;
        for (const int layer : OSHelpers::Layer::getLayerList(editor.image()))
            tabs.push_back(layer + 1);
        return tabs;
    };

    addButton.setButtonText("Add Layer");
    addButton.setTitle("Add Layer");
    addButton.onClick = [this] { addLayer(); };
    addAndMakeVisible(addButton);

    for (int index = 0; index < numTabs; ++index) {
        auto& tab = getTab(index);
        const int layer = tab.getLayerIndex();
        tab.setToggleState(layer == 0, juce::dontSendNotification);
        // The layer number is captured once, so these handlers hold only while a tab keeps the
        // layer index it had here. The marks are set without notification, or each change could
        // run a click handler again.
        tab.onClick = [this, layer] {
            for (int other = 0; other < numTabs; ++other)
                getTab(other).setToggleState(getTab(other).getLayerIndex() == layer,
                                             juce::dontSendNotification);
            editor.selectLayer(layer);
        };
        if (!tab.isLayerTab())
            continue;
        tab.onDelete = [this, layer] {
            OSHelpers::Layer::deleteLayer(editor, layer);
            editor.refreshAll();
        };
        // Asked for the current image at each call, so the last remaining layer cannot be deleted.
        tab.canDelete = [this] {
            return OSHelpers::Layer::getSortedLayers(editor.image()).size() >= 2;
        };
        auto& name = editor.image().layers[size_t(layer)].properties.name;
        nameWatches.watch(Kivo::BoundField(name), [this] { refresh(); });
    }
}

void GUI_LayerHeader::addLayer() {
    const auto free = OSHelpers::Layer::getFreeLayers(editor.image());
    if (free.empty())
        return;
    OSHelpers::Layer::addLayer(editor, free.front());
    editor.refreshAll();
    editor.selectLayer(free.front());
}

// Leaves a square for the add button and its gap at the right: at 600 by 30 pixels the tabs get
// 567. The limit keeps a very narrow header from giving a negative width.
juce::Rectangle<int> GUI_LayerHeader::getButtonArea() {
    auto area = getLocalBounds();
    area.removeFromRight(std::min(area.getWidth(), getHeight() + addButtonGap));
    return area;
}

// The base class must place the tabs first, because the add button goes 3 pixels past the
// rightmost visible one: a right edge at 200 puts it at 203. With no tab visible it starts at 3.
void GUI_LayerHeader::layout() {
    GUI_LayerButtonBar::layout();
    int right = 0;
    bool any = false;
    for (int index = 0; index < numTabs; ++index)
        if (auto& tab = getTab(index); tab.isVisible()) {
            right = std::max(right, tab.getRight());
            any = true;
        }
    const int side = getHeight();
    addButton.setBounds(any ? right + addButtonGap : addButtonGap, 0, side, side);
}

// The frame -------------------------------------------------------------------------------------

class GUI_LayerFrame::GUI_Row : public juce::Component {
public:
    GUI_Row(int layer, EditorContext& editor)
        : juce::Component("layer" + juce::String(layer + 1)), item(layer, editor) {
        addAndMakeVisible(item);
    }
    void resized() override { item.setBounds(getLocalBounds()); }

    GUI_LayerItem item;
};

GUI_LayerFrame::GUI_LayerFrame(EditorContext& context)
    : juce::Component("layFrame"), editor(context) {}

GUI_LayerFrame::~GUI_LayerFrame() {
    // The rows go before the frame's own members and component base, from the highest layer down.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        row->reset();
}

GUI_LayerItem* GUI_LayerFrame::getItem(int layer) const {
    if (layer < 0 || layer >= int(rows.size()) || rows[size_t(layer)] == nullptr)
        return nullptr;
    return &rows[size_t(layer)]->item;
}

void GUI_LayerFrame::setLayer(int layer) {
    if (layer < 0 || layer >= int(rows.size()))
        return;
    selected = layer;
    auto& row = rows[size_t(layer)];
    if (row == nullptr) {
        row = std::make_unique<GUI_Row>(layer, editor);
        addAndMakeVisible(*row);
        // If the frame is not on screen yet, this only marks the item stale, and a later call of
        // setLayer fills it.
        row->item.refresh();
        // The frame's last resize came before this row existed, so the row gets its bounds here.
        resized();
    }
    for (size_t slot = 0; slot < rows.size(); ++slot)
        if (rows[slot] != nullptr)
            rows[slot]->setVisible(int(slot) == selected);
    // Must follow the visibility loop: an item that is still hidden would find itself not showing
    // and stay stale.
    row->item.refreshIfStale();
}

void GUI_LayerFrame::paint(juce::Graphics& g) {
    g.setColour(findColour(Kivo::Colour::frame, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), frameCorner);
}

void GUI_LayerFrame::resized() {
    for (auto& row : rows)
        if (row != nullptr)
            row->setBounds(getLocalBounds());
}
