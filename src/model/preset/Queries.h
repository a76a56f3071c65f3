#pragma once
/// Questions about how a preset's oscillators, layers and effect groups hang together. Any thread
/// for the masks and switches; the lists allocate.

#include "model/preset/Preset.h"

#include <bitset>
#include <vector>

/// A slot is used while an enabled layer plays it. Lists are in ascending order.
namespace OSHelpers::OSC {

std::bitset<Kivo::numOscillators> getUsedOscillatorMask(const OS_PRESET&);
std::vector<int> getUsedOscillators(const OS_PRESET&);
std::vector<int> getFreeOscillators(const OS_PRESET&);

bool isMuted(const OS_PRESET&, int slot);
bool isSoloed(const OS_PRESET&, int slot);

} // namespace OSHelpers::OSC

namespace OSHelpers::Layer {

/// The slots that the layer plays, whether or not it is enabled.
std::vector<int> getOscillators(const OS_PRESET&, int layer);

/// The enabled layers that play the slot.
std::vector<int> getLayersUsingOscillator(const OS_PRESET&, int slot);

std::vector<int> getFreeLayers(const OS_PRESET&);

/// The enabled layers by colour, then by number.
std::vector<int> getSortedLayers(const OS_PRESET&);

/// The enabled layers by colour, then by their lowest oscillator slot, then by number.
std::vector<int> getLayerList(const OS_PRESET&);

/// The tabs of the arpeggiator page: 0 for the preset's own, then each sorted layer plus one.
std::vector<int> getArpLayers(const OS_PRESET&);

/// The groups, other than the main one, that enabled layers feed, in order of first mention.
juce::Array<int> getUsedFxGroups(const OS_PRESET&);

bool isMuted(const OS_PRESET&, int layer);
bool isSoloed(const OS_PRESET&, int layer);

} // namespace OSHelpers::Layer

namespace OSHelpers::FX {

/// The groups, other than the main one, that no enabled layer feeds.
juce::Array<int> getFreeFxGroups(const OS_PRESET&);

/// Whether a new group would change anything for the layer. If so, one is free.
bool canGetOwnFxGroup(const OS_PRESET&, int layer);

} // namespace OSHelpers::FX

namespace Kivo {

struct ActiveKeyZone {
    int low, high; ///< keys
    int index;     ///< among the preset's zones
};

/// The enabled key zones, the widest first.
std::vector<ActiveKeyZone> getActiveKeyZones(const OS_PRESET&);

} // namespace Kivo
