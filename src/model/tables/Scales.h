#pragma once
/// Snaps notes to a musical scale. Any thread.

#include "model/preset/Instance.h"

namespace OSHelpers {

/// A note outside a built-in scale falls to the next degree below it. An unknown type of scale
/// leaves the note alone; the scale's mode is the caller's business.
int quantizeToScale(int note, const SCALE_PRESET& scale);

} // namespace OSHelpers
