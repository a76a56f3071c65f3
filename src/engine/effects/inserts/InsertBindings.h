/// Carries each insert type's stored controls and their modulation into its effect. Audio thread,
/// or any other under the engine lock.
#pragma once

#include "engine/effects/Binding.h"
#include "model/effects/FxGroupPreset.h"
#include "model/effects/InsertPreset.h"

namespace Kivo {

/// `effect` is the one that plays `type`, which must be valid.
void pushParameters(IEffect& effect, InsertType type, const INSERT_FX_PRESET& slot,
                    DestValues<InsertDest> values, PushScope scope);

/// The destination, in the global numbering, that moves the insert's field at `field`, a byte of
/// one of the insert slots of `chain`, the chain of effect group `group`: as the table of the type
/// that owns the byte names it, in that slot's place; `noDest` for any other byte.
int insertDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field);

} // namespace Kivo
