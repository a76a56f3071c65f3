/// The whole way from a stored state of any version to records that are ready to play. Not for the
/// audio thread; the caller keeps all other threads away from the records.
#pragma once

#include "presets/StateChunk.h"
#include "presets/upgrade/Upgrade.h"

namespace Kivo {

/// `decodeState`, then `upgradePreset` with the locks applied to what `image` held before. A state
/// of a future format is not upgraded; a corrupt one is, as the silent sound that it leaves.
[[nodiscard]] DecodedState loadState(ByteSpan state, StateKind kind, OS_PRESET& image,
                                     InstanceRecords& records, const InstanceRecords& defaults,
                                     const std::optional<PresetOrigin>& origin = {});

} // namespace Kivo
