/*
 * Finds, inserts and removes units in a chain's stored order. The order lives in two parallel
 * arrays, slot ids and band splits, of which the first `count` entries are in use; an edit shifts
 * both the same way and then stores the new count. The units' own settings lie elsewhere in the
 * record and stay put when the order changes.
 */
#include "model/effects/ChainEditing.h"

#include <algorithm>

namespace OSHelpers::FX {
namespace {

/// The unit's position, or the chain's length when it is absent.
int positionOf(const FX_CHAIN_PROP& order, FXId id) {
    // Does not check `id`, so the callers pair the result with `isValid`.
    int position = 0;
    while (position < order.length() && order.slotIds[size_t(position)].view() != getSlotId(id))
        ++position;
    return position;
}

// Needs a free entry at `length`, because the shifted range reaches one past those in use. With
// length 3 and position 1, entries 1 and 2 move to 2 and 3, and entry 1 is reset.
void openGap(auto& entries, int position, int length) {
    std::shift_right(entries.begin() + position, entries.begin() + length + 1, 1);
    entries[size_t(position)] = {};
}

// Needs `position` below `length`. With length 3 and position 1, entry 2 moves to 1 and the
// vacated entry 2 is reset.
void closeGap(auto& entries, int position, int length) {
    std::shift_left(entries.begin() + position, entries.begin() + length, 1);
    entries[size_t(length - 1)] = {};
}

} // namespace

bool isInChain(const FX_CHAIN_PRESET& chain, FXId id) {
    return isValid(id) && positionOf(chain.properties, id) < chain.properties.length();
}

std::optional<FXId> getSlotIdByName(const FX_CHAIN_PRESET& chain, FXId kind) {
    std::span<const FXId> candidates(&kind, 1);
    if (isInsert(kind))
        candidates = insertIds;
    else if (getEqBandIndex(kind) >= 0)
        candidates = eqIds;

    // Candidates are tried in array order, whichever one was passed: with insert1 and insert2 in
    // the chain, asking for either gives insert3.
    for (const auto id : candidates)
        if (!isInChain(chain, id))
            return id;
    return std::nullopt;
}

int addToChain(FX_CHAIN_PRESET& chain, FXId id, int position) {
    auto& order = chain.properties;
    const int length = order.length();
    // Rejected before anything is written. A valid id also guarantees that `getPresetData` below
    // returns a pointer that can be written through.
    if (length == FX_CHAIN_PROP::maxLength || !isValid(id))
        return -1;
    if (position < 0 || position > length)
        position = length;

    openGap(order.slotIds, position, length);
    // The new position starts with the default band split, not that of the unit it pushed back.
    openGap(order.positions, position, length);
    order.slotIds[size_t(position)] = getSlotId(id);
    order.count = int8_t(length + 1);
    *getPresetData(chain, id) = 1;
    return position;
}

void removeFromChain(FX_CHAIN_PRESET& chain, FXId id) {
    auto& order = chain.properties;
    const int length = order.length();
    const int position = positionOf(order, id);
    if (!isValid(id) || position == length)
        return;

    closeGap(order.slotIds, position, length);
    closeGap(order.positions, position, length);
    order.count = int8_t(length - 1);
}

} // namespace OSHelpers::FX
