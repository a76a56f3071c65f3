/// The whole way from a stored state of any version to records that are ready to play. Not for the
/// audio thread; the caller keeps all other threads away from the records.
#pragma once

#include "presets/StateChunk.h"
#include "presets/upgrade/Upgrade.h"

namespace Kivo {

/// Whether a preset takes the sections that the user has locked from the sound it replaces. A
/// batch run over files passes `none`, so that no pack preset carries the user's sections.
enum class LockedSections { fromPrevious, none };

/// `decodeState`, then `upgradePreset` with the locks applied to what `image` held before. A state
/// of a future format is not upgraded; a corrupt one is, as the silent sound that it leaves.
[[nodiscard]] DecodedState loadState(ByteSpan state, StateKind kind, OS_PRESET& image,
                                     InstanceRecords& records, const InstanceRecords& defaults,
                                     const std::optional<PresetOrigin>& origin = {},
                                     LockedSections locked = LockedSections::fromPrevious);

} // namespace Kivo
