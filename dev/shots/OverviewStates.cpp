// The overview card beside the librarian for lumar-shots: both tabs, with the layers that the
// sound uses and with all sixteen, an arpeggio in a strip, a strip switched off and the hover
// buttons of a thumbnail.

#include "engine/OS.h"
#include "ui/editor/LumarEditor.h"
#include "ui/parts/overview/GUI_Overview.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <functional>

namespace {

GUI_Overview* findOverview(juce::Component& parent) {
    if (auto* found = dynamic_cast<GUI_Overview*>(&parent))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findOverview(*child))
            return found;
    return nullptr;
}

} // namespace

void writeOverviewStates(LumarEditor& editor, OS& engine,
                         const std::function<void(const juce::String&)>& show) {
    editor.showPage(PageId::librarian);
    auto* overview = findOverview(editor);
    if (overview == nullptr)
        return;
    auto& preset = engine.image();
    const auto saved = preset;
    const auto savedMode = engine.instanceRecords().overview.mode;
    const auto refresh = [&] {
        engine.update();
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
        overview->refresh();
    };

    engine.instanceRecords().overview.mode = Kivo::OverviewMode::modifiers;
    refresh();
    show("overview-modifiers");

    engine.instanceRecords().overview.mode = Kivo::OverviewMode::layers;
    auto& arpLayer = preset.layers[0];
    arpLayer.arp.enabled = 1;
    for (int step = 0; step < 8; ++step)
        arpLayer.arpPattern.steps[size_t(step)] = {.length = 24, .semitone = int8_t(step * 5 % 12)};
    arpLayer.arp.length = 8;
    preset.featureMatrix[2].layerOff = 1;
    refresh();
    show("overview-layers");

    auto& strip = overview->getLayers().getStrip(0);
    strip.arpEdit.setVisible(true);
    strip.arpToggle.setVisible(true);
    show("overview-layers-hover");
    strip.arpEdit.setVisible(false);
    strip.arpToggle.setVisible(false);

    // Copies of the first layer, each under the default name of its own number.
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        auto& copy = preset.layers[size_t(layer)];
        copy = preset.layers[0];
        copy.keyZone = int8_t(layer % 8);
        copy.properties.name.assign("layer" + juce::String(layer + 1));
    }
    refresh();
    show("overview-layers-16");

    preset = saved;
    engine.instanceRecords().overview.mode = savedMode;
    refresh();
}
