/// Adding units to and removing them from the effect chain of a playing engine: the record, the
/// group's processing chain and the editor's notice. On the message thread they hold the engine's
/// critical region themselves; other callers (an upgrade, a batch tool) hold the engine lock. Also
/// what a removed route leaves on a unit's or a layer's destination.
#pragma once

#include "model/effects/EffectUnits.h"

#include <string_view>

class OS;

namespace OSHelpers::FX {

/// Switches the unit on and puts it at `position` of group 0..16 (-1 for the main group), or at the
/// end. Returns where it went, or -1 when the chain is full or `id` names no unit.
int addToChain(OS& engine, int group, FXId id, int position);

/// Switches the unit off and takes it out of the chain.
void removeEffect(OS& engine, int group, FXId id);

/// Forgets what the routes have left on one of a group's destinations.
void clearModDest(OS& engine, std::string_view destination, int group);

} // namespace OSHelpers::FX

namespace OSHelpers::Layer {

/// The same for one of a layer's destinations, in every voice.
void resetModulationValue(OS& engine, std::string_view destination, int layer);

} // namespace OSHelpers::Layer
