/// The sample editor's steps through a variation: to the next or previous switched-on zone in the
/// order of their starts, and an octave up or down for every switched-on root. For the message
/// thread, on the editor's set.
#pragma once

#include "samples/sets/SampleSettings.h"

namespace OSHelpers::Samples {

/// The zone `step` (+1 or -1) away from the current one among the switched-on zones of the
/// current variation sorted by start, wrapping round; from the first when the current one is not
/// among them; 0 when none is switched on. Equal starts keep the zones' order.
int stepZone(const SAMPLE_SETTINGS& settings, int step);

/// Moves the root of every switched-on zone of the current variation by `semitones` and splits
/// the keys again; nothing at all when a root would leave 0..127. False when nothing moved.
bool shiftRoots(SAMPLE_SETTINGS& settings, int semitones);

} // namespace OSHelpers::Samples
