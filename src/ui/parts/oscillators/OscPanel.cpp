/*
 * Keeps the header's tabs and the frame's panel on the same layer and oscillator by passing each
 * change to both. A tab choice comes back from the header through its callback into
 * selectOscillator.
 */
#include "ui/parts/oscillators/OscPanel.h"

#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"

OscPanel::OscPanel(EditorContext& context, std::unique_ptr<juce::Button> addButton)
    : header(context, std::move(addButton)), frame(context), editor(context) {
    header.onSelectOscillator = [this](int slot, bool refresh) { selectOscillator(slot, refresh); };
}

void OscPanel::selectLayer(int layer) {
    if (layer < 0 || layer >= Kivo::numLayers)
        return;
    header.setLayer(layer);
    frame.setLayer(layer);
    const auto slots = OSHelpers::Layer::getOscillators(editor.image(), layer);
    int slot = header.getSelectedOsc();
    if (!slots.empty() && std::ranges::find(slots, slot) == slots.end())
        slot = slots.front();
    // A slot is still negative here only if the layer has no oscillators; slot 0 is shown then.
    selectOscillator(std::max(slot, 0), false);
}

void OscPanel::selectOscillator(int slot, bool refresh) {
    header.selectOscillator(slot);
    frame.showOscillator(slot, refresh);
}

void OscPanel::refresh() {
    header.refresh();
    frame.rebuild();
}
