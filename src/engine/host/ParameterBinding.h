/// Points each host parameter at the field of the preset image that its row names. Called once, by
/// the engine's constructor: the image never moves, so the bindings outlive every load.
#pragma once

#include "framework/parameters/MoraAutomation.h"

struct OS_PRESET;

namespace Kivo {

/// Parameters whose row names no field keep their own values; they only feed modulation.
void bindParameters(MoraAutomation& parameters, OS_PRESET& image);

} // namespace Kivo
