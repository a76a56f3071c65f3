#include "engine/edits/ChainEdits.h"

#include "engine/Messages.h"
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <vector>

namespace OSHelpers::FX {
namespace {

bool onMessageThread() {
    return juce::MessageManager::existsAndIsCurrentThread();
}

/// Brings the group's processing in line with its record under the region that the caller holds.
/// The units' slow work, such as reading an impulse file, waits for `finishChain`: the audio thread
/// skips its blocks while the region is held.
void takeUpChain(FXGroupEffects& effects, bool resync) {
    effects.rebuildChain();
    if (resync)
        effects.syncWithPreset(FXGroupEffects::SlowWork::later);
}

/// After the region has been left: the units' slow work, and the word to the editor.
void finishChain(OS& engine, int index, bool resync) {
    if (!resync)
        return;
    engine.getGroupEffects(index).finishUpdates();
    engine.announce(Kivo::Message::chainChanged);
}

/// Takes the unit out of the record and the chain; the caller holds the engine.
void removeUnit(OS& engine, int index, FXId id) {
    auto& chain = engine.image().fxGroups[size_t(index)].chain;
    *getPresetData(chain, id) = 0;
    removeFromChain(chain, id);
    takeUpChain(engine.getGroupEffects(index), onMessageThread());
}

/// While the editor takes units out of a playing chain, they first glide out of the sound, so
/// that the edit is not heard as a click. Other callers hold the engine, which plays nothing.
void fadeOutForEdit(OS& engine, int index, std::span<const FXId> ids,
                    FXChainEntry::Leaving why = FXChainEntry::Leaving::forGood) {
    if (onMessageThread())
        engine.getGroupEffects(index).fadeOutUnits(ids, why);
}

} // namespace

int addToChain(OS& engine, int group, FXId id, int position) {
    const auto index = Kivo::fxGroupIndex(group);
    auto& chain = engine.image().fxGroups[size_t(index)].chain;
    if (!isValid(id) || chain.properties.length() == FX_CHAIN_PROP::maxLength)
        return -1;

    const bool interactive = onMessageThread();
    std::unique_lock<std::recursive_mutex> region;
    if (interactive)
        region = engine.getCriticalRegion().scopedEnter();
    const int at = addToChain(chain, id, position);
    takeUpChain(engine.getGroupEffects(index), interactive);
    if (region)
        region.unlock();
    finishChain(engine, index, interactive);
    return at;
}

void removeEffect(OS& engine, int group, FXId id) {
    if (!isValid(id))
        return;
    const auto index = Kivo::fxGroupIndex(group);
    fadeOutForEdit(engine, index, {&id, 1});
    {
        const auto region = engine.getCriticalRegion().scopedEnter();
        removeUnit(engine, index, id);
    }
    finishChain(engine, index, onMessageThread());
}

bool reorderChain(OS& engine, int group, std::span<const int> order) {
    const auto index = Kivo::fxGroupIndex(group);
    auto& properties = engine.image().fxGroups[size_t(index)].chain.properties;
    const int length = properties.length();
    if (int(order.size()) != length)
        return false;
    std::array<bool, FX_CHAIN_PROP::maxLength> taken{};
    for (const int from : order) {
        if (from < 0 || from >= length || taken[size_t(from)])
            return false;
        taken[size_t(from)] = true;
    }

    // The units that change places go out and come back in their new order, at their loudness.
    std::vector<FXId> moved;
    for (size_t k = 0; k < order.size(); ++k)
        if (order[k] != int(k))
            if (const auto id = fxIdFromName(properties.slotIds[k].view()))
                moved.push_back(*id);
    fadeOutForEdit(engine, index, moved, FXChainEntry::Leaving::toMove);

    const auto region = engine.getCriticalRegion().scopedEnter();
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
    const auto& target = engine.image().fxGroups[size_t(to)].chain;
    return isInChain(engine.image().fxGroups[size_t(from)].chain, id) &&
           target.properties.length() < FX_CHAIN_PROP::maxLength &&
           getSlotIdByName(target, id).has_value();
}

int moveToGroup(OS& engine, int fromGroup, FXId id, int toGroup, int position, bool copy) {
    if (!canMoveToGroup(engine, fromGroup, id, toGroup))
        return -1;
    const auto from = Kivo::fxGroupIndex(fromGroup), to = Kivo::fxGroupIndex(toGroup);
    auto& source = engine.image().fxGroups[size_t(from)].chain;
    auto& target = engine.image().fxGroups[size_t(to)].chain;
    const auto slot = *getSlotIdByName(target, id);
    if (!copy)
        fadeOutForEdit(engine, from, {&id, 1});

    const bool interactive = onMessageThread();
    int at = -1;
    {
        const auto region = engine.getCriticalRegion().scopedEnter();
        const auto read = getPresetDataAndSize(source, id);
        const auto written = getPresetDataAndSize(target, slot);
        std::copy_n(read.begin(), std::min(read.size(), written.size()), written.begin());
        if (!copy)
            removeUnit(engine, from, id);
        at = addToChain(target, slot, position);
        takeUpChain(engine.getGroupEffects(to), interactive);
    }
    if (!copy)
        finishChain(engine, from, interactive);
    finishChain(engine, to, interactive);
    // Value by value, while the glitch may play.
    if (slot == FXId::glitch)
        engine.getGroupEffects(to).refreshGlitchCurveTables();
    return at;
}

void clearModDest(OS& engine, std::string_view destination, int group) {
    if (destination.empty() || destination.starts_with('-'))
        return;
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
