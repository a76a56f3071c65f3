/// Carries each unit's stored controls and their modulation into its effect. Audio thread, or any
/// other under the engine lock.
#pragma once

#include "engine/effects/Binding.h"
#include "model/effects/FxGroupPreset.h"
#include "model/effects/UnitPresets.h"

namespace Kivo {

using GroupValues = DestValues<GroupDest>;

void pushParameters(IEffect&, const EQ_BAND&, GroupValues, int band);
void pushParameters(IEffect&, const MAIN_FILTER_PRESET&, GroupValues);
void pushParameters(IEffect&, const DELAY_PRESET&, GroupValues);
void pushParameters(IEffect&, const REVERB_PRESET&, GroupValues);
void pushParameters(IEffect&, const IMPULSE_PRESET&, GroupValues);
void pushParameters(IEffect&, const OTTER_PRESET&, GroupValues);
void pushParameters(IEffect&, const GLITCH_PRESET&, GroupValues);
void pushParameters(IEffect&, const BAND_BOOST&, GroupValues);
void pushParameters(IEffect&, const ENV_FOLLOWER_PRESET&, GroupValues);
void pushParameters(IEffect&, const DUCKER_PRESET&, GroupValues);
void pushParameters(IEffect&, const VINYLIZER_PRESET&, GroupValues);
void pushParameters(IEffect&, const BBD_PRESET&, GroupValues);
void pushParameters(IEffect&, const VOWEL_FILTER_PRESET&, GroupValues);
void pushParameters(IEffect&, const PARTICLE_PRESET&, GroupValues);

/// The destination, in the global numbering, that moves the unit's field at `field`, a byte of one
/// of the unit records of `chain`, the chain of effect group `group`: as the unit's table above
/// names it (for an equalizer band, the frequency's newer destination; for the trance gate, the
/// instance's gate destinations that it reads); `noDest` for any other byte.
int unitDestinationOf(const FX_CHAIN_PRESET& chain, int group, const void* field);

} // namespace Kivo
