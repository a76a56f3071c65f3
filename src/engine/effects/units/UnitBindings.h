/// Carries each unit's stored controls and their modulation into its effect. Audio thread, or any
/// other under the engine lock.
#pragma once

#include "engine/effects/Binding.h"
#include "model/effects/FxGroupPreset.h"
#include "model/effects/UnitPresets.h"

namespace Kivo {

using GroupValues = DestValues<GroupDest>;

void pushParameters(IEffect&, const EQ_BAND&, GroupValues, int band);
/// Any other unit record whose controls are a table of bindings; a record that keeps time hands
/// the effect its sync switch first.
template <class Record>
void pushParameters(IEffect&, const Record&, GroupValues);

/// The destination, in the global numbering, that moves the unit's field at `field`, a byte of one
/// of the unit records of `chain`, the chain of effect group `group`: as the unit's table above
/// names it (for an equalizer band, the frequency's newer destination; for the trance gate, the
/// instance's gate destinations that it reads); `noDest` for any other byte.
int unitDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field);
/// The older of the two destinations that move an equalizer band's frequency, the band's field at
/// `field` in `chain`, the chain of effect group `group`; `noDest` for any other byte.
int legacyFrequencyDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field);

} // namespace Kivo
