/// The engine's effect groups, the main one last. Threads as `FXGroup`.
#pragma once

#include "engine/effects/FXGroup.h"

namespace Kivo {

using FXGroups = std::array<FXGroup, numFxGroups>;

} // namespace Kivo
