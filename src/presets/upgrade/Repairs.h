/// The steps that every loaded image passes, whatever its format. Repeating one changes nothing
/// further. For the thread that loads.
#pragma once

#include "presets/upgrade/Upgrade.h"

namespace Kivo {

/// Gives a float that is infinite or not a number its default. Those of the effects are left to
/// `repairEffectGroups`.
void repairNonFiniteValues(OS_PRESET&, InstanceRecords&);

/// Limits the counts, types and group numbers that the conversions rely on.
void repairStructure(OS_PRESET&);

/// Empties the slots that no layer plays or that name nothing playable, and takes them out of the
/// layers.
void repairOscillators(OS_PRESET&);

/// Returns the number of layers that do have oscillators.
int disableEmptyLayers(OS_PRESET&);

/// Filter types, modulators, key zones and arpeggiators. It expects the current format.
void repairLayers(OS_PRESET&);

/// The glide of a sound with a single layer belongs on the front panel.
void promoteLayerPortamento(OS_PRESET&);

/// Completes and limits the effect records, and disables groups that no layer feeds.
/// `storedVersion` is the format the image was stored in.
void repairEffectGroups(OS_PRESET&, int32_t storedVersion);

/// Empties the global rows whose source does not exist.
void repairGlobalModSources(OS_PRESET&);

/// Looks up the index of each global row's destination.
void resolveGlobalModDests(OS_PRESET&);

/// Copies the sections that the user has locked from the sound that played before.
void keepLockedSections(OS_PRESET&, const OS_PRESET& previous, const INSTANCE_SOUND_PRESET& locks);

void adoptLegacyPresetName(PROPERTIES_PRESET&);
void replaceRetiredNames(OS_PRESET&);
void nameUnnamedLayers(OS_PRESET&);
void nameLayersFromOrigin(OS_PRESET&, const PresetOrigin&);

/// A group without a name of its own takes the one that all its layers share.
void nameEffectGroups(OS_PRESET&);

} // namespace Kivo
