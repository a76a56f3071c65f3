/// Sending a layer to an effect group, which sets the group up first when no layer used it.
/// Message thread.
#pragma once

#include "engine/edits/WrittenFields.h"

class OS;

namespace OSHelpers::FX {

/// Sends the layer to group 0..15, or to the main effects with 16. A group that no enabled layer
/// feeds starts again from its defaults, named after its number, under the engine lock, so that
/// nothing of its old chain is heard. A group in use, and the main group, are only joined.
Kivo::WrittenFields createFxGroup(OS& engine, int layer, int group);

/// Sets up a free group 0..15 that a layer is about to be sent to, before any layer feeds it:
/// defaults with an empty chain, named after the layer unless the layer still has the name it was
/// born with, under the engine lock. No layer is sent there yet.
Kivo::WrittenFields proposeFxGroup(OS& engine, int layer, int group);

} // namespace OSHelpers::FX
