/// The sound that a new instance starts with, and the ground that every load builds on. The caller
/// keeps the audio thread away from the image.
#pragma once

#include "model/preset/Preset.h"

namespace Kivo {

/// The init preset, ready to play: a saw in the first slot, the mod wheel on the cutoff, notes in
/// the arpeggiator patterns. Only the `factory` sound has its first layer switched on.
void resetPreset(OS_PRESET& image, bool factory);

/// A layer as the init preset has it: switched off, with notes in its arpeggiator pattern.
void resetLayer(LAY_PRESET& layer);

} // namespace Kivo
