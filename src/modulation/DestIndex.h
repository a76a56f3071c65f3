/// The global numbering of all modulation destinations: blocks laid end to end. Any thread.
///
/// Oscillators, layers, effect groups and insert slots are numbered from 0 here.
#pragma once

#include "model/Record.h"
#include "model/effects/FxGroupPreset.h"
#include "modulation/Destinations.h"

namespace Kivo {

template <class Dest>
inline constexpr int destCount = static_cast<int>(Dest::count);

/// Where a destination lies within its block.
template <class Dest>
constexpr int positionOf(Dest dest) {
    return static_cast<int>(dest);
}

/// Where the blocks begin.
namespace DestBlock {
/// An effect group's own destinations are followed by those of its insert slots.
inline constexpr int groupSize = destCount<GroupDest> + numInsertSlots * destCount<InsertDest>;

inline constexpr int firstGlobal = 1;
inline constexpr int firstOsc = firstGlobal + destCount<GlobalDest>;
inline constexpr int firstLayer = firstOsc + numOscillators * destCount<OscDest>;
inline constexpr int firstGroup = firstLayer + numLayers * destCount<LayerDest>;
inline constexpr int firstArpGate = firstGroup + numFxGroups * groupSize;
} // namespace DestBlock

/// The index of "---".
inline constexpr int noDest = 0;
inline constexpr int numModDests = DestBlock::firstArpGate + destCount<ArpGateDest>;
static_assert(numModDests == 21834);

constexpr int destIndex(GlobalDest dest) {
    return DestBlock::firstGlobal + positionOf(dest);
}

constexpr int destIndex(ArpGateDest dest) {
    return DestBlock::firstArpGate + positionOf(dest);
}

constexpr int destIndex(int osc, OscDest dest) {
    return DestBlock::firstOsc + osc * destCount<OscDest> + positionOf(dest);
}

constexpr int destIndex(int layer, LayerDest dest) {
    return DestBlock::firstLayer + layer * destCount<LayerDest> + positionOf(dest);
}

constexpr int destIndex(int group, GroupDest dest) {
    return DestBlock::firstGroup + group * DestBlock::groupSize + positionOf(dest);
}

constexpr int destIndex(int group, int slot, InsertDest dest) {
    return destIndex(group, GroupDest::count) + slot * destCount<InsertDest> + positionOf(dest);
}

/// Whether a stored index names a destination, which "---" does not.
constexpr bool isModDest(int index) {
    return index > noDest && index < numModDests;
}

/// Only the destinations of layers have a value for each voice.
constexpr bool isLayerDest(int index) {
    return index >= DestBlock::firstLayer && index < DestBlock::firstGroup;
}

constexpr int layerOfDest(int index) {
    return (index - DestBlock::firstLayer) / destCount<LayerDest>;
}

/// The distance from a destination of a numbered unit to the same destination of the next unit.
constexpr int unitStride(GlobalDest) {
    return positionOf(GlobalDest::lfo2Speed) - positionOf(GlobalDest::lfo1Speed);
}

constexpr int unitStride(OscDest) {
    return positionOf(OscDest::fm2Level) - positionOf(OscDest::fm1Level);
}

constexpr int unitStride(LayerDest dest) {
    using enum LayerDest;
    if (dest >= fm1Level)
        return positionOf(fm2Level) - positionOf(fm1Level);
    if (dest >= filter1Cutoff)
        return positionOf(filter2Cutoff) - positionOf(filter1Cutoff);
    if (dest >= step1Speed)
        return positionOf(step2Speed) - positionOf(step1Speed);
    if (dest >= env1Speed)
        return positionOf(env2Speed) - positionOf(env1Speed);
    return positionOf(lfo2Speed) - positionOf(lfo1Speed);
}

constexpr int unitStride(GroupDest dest) {
    using enum GroupDest;
    return dest >= eq1LegacyFrequency ? positionOf(eq2Gain) - positionOf(eq1Gain)
                                      : positionOf(lfo2Speed) - positionOf(lfo1Speed);
}

/// Moves a destination of the first LFO, envelope, step modulator, filter, FM operator or EQ band
/// to another one: `forUnit(LayerDest::filter1Cutoff, 1)` is `LayerDest::filter2Cutoff`.
template <class Dest>
constexpr Dest forUnit(Dest ofFirstUnit, int unit) {
    return static_cast<Dest>(positionOf(ofFirstUnit) + unit * unitStride(ofFirstUnit));
}

} // namespace Kivo
