/// Which field of the preset image each host parameter is. Called once, by the engine's
/// constructor: the image never moves, so the bindings outlive every load.
#pragma once

#include "framework/parameters/MoraAutomation.h"
#include "model/preset/Preset.h"

namespace Kivo {

/// The eight automation sources and the aftertouch stay unbound; they only feed modulation.
void bindParameters(MoraAutomation& parameters, OS_PRESET& image);

} // namespace Kivo
