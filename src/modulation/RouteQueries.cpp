/*
 * Answers two kinds of question about modulation rows. The first searches the destination texts of
 * the preset, its effect groups and its layers. The second turns the text of one row into a
 * destination index and reads its current offset; the three slot functions differ in whose row
 * they read and which lookup they use, and all end in `getModValue`.
 */
#include "modulation/RouteQueries.h"

#include "modulation/DestIds.h"

#include <algorithm>

namespace Kivo {
namespace {

/// The owner is the preset, a layer or an effect group.
bool targets(const auto& owner, std::string_view text) {
    return std::ranges::any_of(owner.modSlots, [&](const auto& row) {
        return row.destination.view().find(text) != std::string_view::npos;
    });
}

// The slot is not checked here: it must be a valid index into the owner's rows.
std::string_view destinationOf(const auto& owner, int slot) {
    return owner.modSlots[static_cast<size_t>(slot)].destination.view();
}

} // namespace

bool isModDestUsed(const OS_PRESET& preset, std::string_view text) {
    const auto isUser = [&](const auto& owner) { return targets(owner, text); };
    return isUser(preset) || std::ranges::any_of(preset.fxGroups, isUser) ||
           std::ranges::any_of(preset.layers, isUser);
}

bool isModDestUsedInMatrix(const OS_PRESET& preset, std::string_view text) {
    return targets(preset, text);
}

bool isModDestUsedInFxGroup(const OS_PRESET& preset, int group, std::string_view text) {
    return targets(preset.fxGroups[static_cast<size_t>(group)], text);
}

bool isFollowerUsed(const OS_PRESET& preset, int source) {
    return std::ranges::any_of(preset.modSlots, [=](auto& row) { return row.source == source; });
}

float getModValue(const LiveModulation& live, int index) {
    // The table takes only indices in its range, so any other is replaced before the read.
    float value = live.table.peek(isModDest(index) ? index : noDest);
    // The preset's routes and the layer's own are stored apart, so they are added: 0.2 for the
    // layer and 0.1 for the voice show as 0.3. Without a display voice the first stands alone.
    if (isLayerDest(index))
        if (const auto voice = live.findDisplayVoice(layerOfDest(index)))
            value += live.table.peek(index, *voice);
    return value;
}

float getGlobalSlotModValue(const LiveModulation& live, int slot) {
    return getModValue(live, findModDest(destinationOf(live.preset, slot)));
}

float getLayerSlotModValue(const LiveModulation& live, int layer, int slot) {
    const auto id = destinationOf(live.preset.layers[static_cast<size_t>(layer)], slot);
    return getModValue(live, OSHelpers::Layer::findModDest(id, layer));
}

float getFxGroupSlotModValue(const LiveModulation& live, int group, int slot) {
    const auto id = destinationOf(live.preset.fxGroups[static_cast<size_t>(group)], slot);
    return getModValue(live, findFxGroupModDest(group, id));
}

} // namespace Kivo
