/// Checks and repairs of the records that part presets bring as well as whole presets. They log
/// what they find, so not for the audio thread.
#pragma once

#include "model/effects/FxGroupPreset.h"
#include "model/preset/Arpeggiator.h"

namespace Kivo {

/// Whether every field is in range. Each one that is not gets a line in the log.
bool checkArpPreset(const ARP_PRESET& arp);
bool checkTrancegatePreset(const TG_PRESET& gate);

/// A record that fails its check has its loop mended, or else is reset to "Init".
void repairArpPreset(ARP_PRESET& arp);
void repairTrancegatePreset(TG_PRESET& gate);

/// Makes any bytes in a chain safe to play: counts, types, floats, the trance gate and the
/// parameters of the inserts.
void repairEffectChain(FX_CHAIN_PRESET& chain);

/// The counts and types alone, which an old image needs before it is converted.
void repairChainIndexes(FX_CHAIN_PRESET& chain);

} // namespace Kivo
