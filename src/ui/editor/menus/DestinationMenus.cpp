/*
 * Both functions read the preset image while they build the items and ticks, whereas the actions
 * keep only indices, flags and a reference to the editor. Picking an item passes these to a
 * structural edit, so the editor must outlive the open menu.
 */
#include "ui/editor/menus/DestinationMenus.h"

#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"

#include <algorithm>

namespace OSHelpers::OSC {

void buildOSCDestMenu(EditorContext& editor, juce::PopupMenu& menu, int oscillator) {
    const auto& image = editor.image();
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        if (!image.layers[size_t(layer)].properties.enabled)
            continue;
        const auto plays = Layer::getOscillators(image, layer);
        const bool member = std::ranges::find(plays, oscillator) != plays.end();
        menu.addItem(Layer::getLayerName(image, layer), true, member,
                     [&editor, layer, oscillator, member] {
                         // The request is fixed when the menu is built: picking asks for the
                         // opposite of the tick that was shown, whatever has changed since.
                         setOscillatorMembership(editor, layer, oscillator, !member);
                     });
    }
}

} // namespace OSHelpers::OSC

namespace OSHelpers::Layer {

void buildLayerDestMenu(EditorContext& editor, juce::PopupMenu& menu, int layer) {
    const auto& image = editor.image();
    const int destination = image.layers[size_t(layer)].properties.fxGroup;
    // Makes the action for one group. Both indices are captured by value, as the action outlives
    // this function.
    const auto sendTo = [&editor, layer](int group) {
        return [&editor, layer, group] { FX::createFxGroup(editor, layer, group); };
    };

    menu.addItem("Main FX", true, destination == Kivo::mainFxGroup, sendTo(Kivo::mainFxGroup));
    menu.addSeparator();
    // In the order of the groups, not of the layers that use them.
    const auto used = getUsedFxGroups(image);
    // Stops below the main group, which has its own item above and would otherwise be listed
    // twice.
    for (int group = 0; group < Kivo::mainFxGroup; ++group)
        if (used.contains(group))
            menu.addItem(FX::getFxGroupName(image, group), true, group == destination,
                         sendTo(group));

    if (FX::canGetOwnFxGroup(image, layer)) {
        menu.addSeparator();
        menu.addItem("New FX Group", [&editor, layer] {
            // Free at the moment of the click, not of the menu's opening.
            const auto free = FX::getFreeFxGroups(editor.image());
            FX::createFxGroup(editor, layer, free.isEmpty() ? 0 : free.getFirst());
        });
    }
}

} // namespace OSHelpers::Layer
