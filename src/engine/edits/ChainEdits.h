/// Adding units to and removing them from the effect chain of a playing engine: the record, the
/// group's processing chain and the editor's notice. On the message thread they hold the engine's
/// critical region themselves; other callers (an upgrade, a batch tool) hold the engine lock. Also
/// what a removed route leaves on a unit's or a layer's destination.
#pragma once

#include "model/effects/EffectUnits.h"

#include <span>
#include <string_view>

class OS;

namespace OSHelpers::FX {

/// Switches the unit on and puts it at `position` of group 0..16 (-1 for the main group), or at the
/// end. Returns where it went, or -1 when the chain is full or `id` names no unit.
int addToChain(OS& engine, int group, FXId id, int position);

/// Switches the unit off and takes it out of the chain.
void removeEffect(OS& engine, int group, FXId id);

/// Puts the chain of group 0..16 in a new order: position k takes the entry that stood at
/// `order[k]`, and a band split travels with its entry. Changes nothing and returns false unless
/// `order` names every position of the chain once.
bool reorderChain(OS& engine, int group, std::span<const int> order);

/// Whether a unit of one group's chain can go into another group's: the target has a free slot
/// of its kind (insert slot, equaliser band or the unit itself) and room in its chain.
bool canMoveToGroup(OS& engine, int fromGroup, FXId id, int toGroup);
/// Takes the unit, with its settings, into the first free slot of its kind in the other group's
/// chain, at `position` or at the end; the source keeps it when `copy`. Returns where it went, or
/// -1 with nothing changed when that cannot be.
int moveToGroup(OS& engine, int fromGroup, FXId id, int toGroup, int position, bool copy);

/// Forgets what the routes have left on one of a group's destinations.
void clearModDest(OS& engine, std::string_view destination, int group);

} // namespace OSHelpers::FX

namespace OSHelpers::Layer {

/// The same for one of a layer's destinations, in every voice.
void resetModulationValue(OS& engine, std::string_view destination, int layer);

} // namespace OSHelpers::Layer
