/// Queries and edits of a stored effect chain. A band split moves with its unit. They change the
/// record only: whoever edits the chain of a running engine holds its lock and rebuilds the group
/// afterwards.
#pragma once

#include "model/effects/EffectUnits.h"

#include <optional>

namespace OSHelpers::FX {

bool isInChain(const FX_CHAIN_PRESET& chain, FXId id);

/// The first unit of the same kind (insert slot, equaliser band, or just that unit) that the chain
/// does not hold yet.
std::optional<FXId> getSlotIdByName(const FX_CHAIN_PRESET& chain, FXId kind);

/// Switches the unit on and puts it at `position`, or at the end when there is no such position.
/// Returns where it went, or -1 when the chain is full or `id` names no unit.
int addToChain(FX_CHAIN_PRESET& chain, FXId id, int position = -1);

/// Takes the unit's first entry out of the chain; its enabled byte stays as it is.
void removeFromChain(FX_CHAIN_PRESET& chain, FXId id);

} // namespace OSHelpers::FX
