/// The accent colour of each effect unit, by kind, as the chain rows and the panels' strips show
/// it. For the message thread.
#pragma once

#include "model/effects/EffectUnits.h"

#include <optional>

namespace Kivo {
class PathButton;
}

namespace Routing {

/// The skin colour id ("fx1" to "fx6") of a unit; an entry that names no unit takes "fx1".
int unitColourId(std::optional<OSHelpers::FX::FXId> unit);

/// The icon buttons of the inspector draw their icon alone, on nothing.
void clearButtonBackgrounds(Kivo::PathButton& button);

} // namespace Routing
