/*
 * Keeps one row per oscillator slot, made when the slot is first shown and then held until the
 * frame goes, so switching back to a slot only changes visibility. The chosen slot and the layer
 * are kept here as well, because rows made later have to take them over. Rows that are hidden
 * still receive layer changes, sizes and rebuilds, but not the periodic step.
 */
#include "ui/parts/oscillators/GUI_OscFrame.h"

#include "model/Limits.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/GUI_OscItem.h"
#include "ui/parts/oscillators/OscItemParts.h"
#include "ui/parts/oscillators/sections/OscSections.h"

GUI_OscFrame::GUI_Row::GUI_Row(EditorContext& editor, int slot)
    : item(std::make_unique<GUI_OscItem>(slot, editor)) {
    setName("osc" + juce::String(slot + 1));
    addAndMakeVisible(*item);
}

// Defined here because `GUI_OscItem` is only forward declared in the header, and the `unique_ptr`
// needs the whole type to delete it.
GUI_OscFrame::GUI_Row::~GUI_Row() = default;

void GUI_OscFrame::GUI_Row::resized() {
    item->setBounds(getLocalBounds());
}

GUI_OscFrame::GUI_OscFrame(EditorContext& context)
    : editor(context),
      divider("div1", Kivo::Colour::frame, Kivo::Corner::square, Kivo::CornerMask::all, 1.0f) {
    setName("oscFrame");
    addAndMakeVisible(divider);
}

GUI_OscFrame::~GUI_OscFrame() {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        row->reset();
}

GUI_OscItem* GUI_OscFrame::getItem(int slot) const {
    if (slot < 0 || slot >= Kivo::numOscillators || rows[size_t(slot)] == nullptr)
        return nullptr;
    return &rows[size_t(slot)]->getItem();
}

// An existing row is read again only on request, while a new one is always filled. The new row
// gets the layer before its first refresh and is added hidden, so the loop at the end is the one
// place that decides what shows.
void GUI_OscFrame::showOscillator(int slot, bool refresh) {
    if (slot < 0 || slot >= Kivo::numOscillators)
        return;
    current = slot;
    auto& row = rows[size_t(slot)];
    if (row != nullptr) {
        if (refresh)
            row->getItem().refresh();
    } else {
        row = std::make_unique<GUI_Row>(editor, slot);
        row->getItem().getSampleSection().setLayerIndex(layer);
        addChildComponent(*row);
        row->setBounds(getLocalBounds());
        row->getItem().refresh();
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] != nullptr)
            rows[i]->setVisible(int(i) == current);
}

void GUI_OscFrame::setLayer(int index) {
    layer = index;
    for (auto& row : rows)
        if (row != nullptr)
            row->getItem().getSampleSection().setLayerIndex(index);
}

void GUI_OscFrame::rebuild() {
    // The first showing makes the row of the current slot, which starts as slot 0.
    if (std::ranges::none_of(rows, [](const auto& row) { return row != nullptr; })) {
        showOscillator(current, false);
        return;
    }
    for (auto& row : rows)
        if (row != nullptr)
            row->getItem().refresh();
}

void GUI_OscFrame::refresh() {
    // Hidden rows are skipped, which leaves one item at most to step.
    for (auto& row : rows)
        if (row != nullptr && row->isVisible()) {
            auto& item = row->getItem();
            item.getSampleSection().updateVisibleView();
            item.getRangesSection().velVis.repaintIfDirty();
        }
}

void GUI_OscFrame::resized() {
    for (auto& row : rows)
        if (row != nullptr)
            row->setBounds(getLocalBounds());
}
