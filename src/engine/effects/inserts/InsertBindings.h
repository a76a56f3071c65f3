/// Carries each insert type's stored controls and their modulation into its effect. Audio thread,
/// or any other under the engine lock.
#pragma once

#include "engine/effects/Binding.h"
#include "model/effects/InsertPreset.h"

namespace Kivo {

/// `effect` is the one that plays `type`, which must be valid.
void pushParameters(IEffect& effect, InsertType type, const INSERT_FX_PRESET& slot,
                    DestValues<InsertDest> values, PushScope scope);

} // namespace Kivo
