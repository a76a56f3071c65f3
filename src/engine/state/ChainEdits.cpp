/*
 * Each edit of a group's effect chain changes the preset's record first and then has the group's
 * processing rebuilt from it, both within the engine's critical region. Adding and removing end in
 * takeUpChain, which on the message thread also syncs the effects and notifies the editor, while
 * reordering only rebuilds. A move copies the unit's data across and is otherwise made of a
 * removal and an addition, all under one outer hold of the region. The last two functions clear
 * what modulation has left on a destination found by name.
 */
#include "engine/state/ChainEdits.h"

#include "engine/Messages.h"
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>

namespace OSHelpers::FX {
namespace {

// False as well when no message manager exists, so a tool that runs without one takes the path of
// a caller that holds the engine lock already.
bool onMessageThread() {
    return juce::MessageManager::existsAndIsCurrentThread();
}

/// Brings the group's processing in line with its record, and tells the editor.
void takeUpChain(OS& engine, FXGroupEffects& effects, bool resync) {
    effects.rebuildChain();
    if (resync) {
        effects.syncWithPreset();
        engine.announce(Kivo::Message::chainChanged);
    }
}

} // namespace

int addToChain(OS& engine, int group, FXId id, int position) {
    const auto index = Kivo::fxGroupIndex(group);
    auto& chain = engine.preset.fxGroups[size_t(index)].chain;
    if (!isValid(id) || chain.properties.length() == FX_CHAIN_PROP::maxLength)
        return -1;

    const bool interactive = onMessageThread();
    // Declared outside the branch so that the region, once entered, stays held until the return;
    // for other threads it stays empty and the caller's own lock covers the edit.
    std::unique_lock<std::recursive_mutex> region;
    if (interactive)
        region = engine.getCriticalRegion().scopedEnter();
    const int at = addToChain(chain, id, position);
    takeUpChain(engine, engine.getGroupEffects(index), interactive);
    return at;
}

void removeEffect(OS& engine, int group, FXId id) {
    if (!isValid(id))
        return;
    const auto index = Kivo::fxGroupIndex(group);
    auto& chain = engine.preset.fxGroups[size_t(index)].chain;

    // Entered on whatever thread calls; the mutex is recursive, so moveToGroup or a caller that
    // holds it already can come through here.
    const auto region = engine.getCriticalRegion().scopedEnter();
    *getPresetData(chain, id) = 0;
    removeFromChain(chain, id);
    takeUpChain(engine, engine.getGroupEffects(index), onMessageThread());
}

// Each entry of `order` names the old place of the unit that goes to that position: {2, 0, 1}
// turns A B C into C A B.
bool reorderChain(OS& engine, int group, std::span<const int> order) {
    const auto index = Kivo::fxGroupIndex(group);
    auto& properties = engine.preset.fxGroups[size_t(index)].chain.properties;
    const int length = properties.length();
    if (int(order.size()) != length)
        return false;
    // With as many entries as units, each in range and none taken twice, `order` must name every
    // unit exactly once. Anything else is refused before the record is touched, since it would
    // double one unit and lose another.
    std::array<bool, FX_CHAIN_PROP::maxLength> taken{};
    for (const int from : order) {
        if (from < 0 || from >= length || taken[size_t(from)])
            return false;
        taken[size_t(from)] = true;
    }

    const auto region = engine.getCriticalRegion().scopedEnter();
    // Copies, because the loop overwrites the arrays it would otherwise read: with {1, 0},
    // position 1 would get back the entry just written to position 0.
    const auto slotIds = properties.slotIds;
    const auto positions = properties.positions;
    for (size_t k = 0; k < order.size(); ++k) {
        properties.slotIds[k] = slotIds[size_t(order[k])];
        properties.positions[k] = positions[size_t(order[k])];
    }
    engine.getGroupEffects(index).rebuildChain();
    return true;
}

bool canMoveToGroup(OS& engine, int fromGroup, FXId id, int toGroup) {
    const auto from = Kivo::fxGroupIndex(fromGroup), to = Kivo::fxGroupIndex(toGroup);
    if (from == to || !isValid(id))
        return false;
    const auto& target = engine.preset.fxGroups[size_t(to)].chain;
    return isInChain(engine.preset.fxGroups[size_t(from)].chain, id) &&
           target.properties.length() < FX_CHAIN_PROP::maxLength &&
           getSlotIdByName(target, id).has_value();
}

int moveToGroup(OS& engine, int fromGroup, FXId id, int toGroup, int position, bool copy) {
    if (!canMoveToGroup(engine, fromGroup, id, toGroup))
        return -1;
    const auto from = Kivo::fxGroupIndex(fromGroup), to = Kivo::fxGroupIndex(toGroup);
    auto& source = engine.preset.fxGroups[size_t(from)].chain;
    auto& target = engine.preset.fxGroups[size_t(to)].chain;
    // The unit can have another id in the target chain, so it is looked up by name there;
    // canMoveToGroup has already made sure that there is one.
    const auto slot = *getSlotIdByName(target, id);

    const auto region = engine.getCriticalRegion().scopedEnter();
    // The data is copied before the removal, which writes a 0 into the source unit's data. The
    // shorter of the two sizes limits the copy, so neither record is overrun.
    const auto read = getPresetDataAndSize(source, id);
    const auto written = getPresetDataAndSize(target, slot);
    std::copy_n(read.begin(), std::min(read.size(), written.size()), written.begin());
    if (!copy)
        removeEffect(engine, from, id);
    const int at = addToChain(engine, to, slot, position);
    if (slot == FXId::glitch)
        engine.getGroupEffects(to).refreshGlitchCurveTables();
    return at;
}

void clearModDest(OS& engine, std::string_view destination, int group) {
    if (destination.empty() || destination.starts_with('-'))
        return;
    // A negative result means that the group has no such destination, and nothing is cleared.
    if (const int dest = Kivo::findFxGroupModDest(Kivo::fxGroupIndex(group), destination);
        dest >= 0)
        engine.clearModulation(dest);
}

} // namespace OSHelpers::FX

namespace OSHelpers::Layer {

void resetModulationValue(OS& engine, std::string_view destination, int layer) {
    if (destination.empty() || destination.starts_with('-'))
        return;
    if (const int dest = findModDest(destination, layer); dest >= 0)
        engine.clearModulation(dest);
}

} // namespace OSHelpers::Layer
