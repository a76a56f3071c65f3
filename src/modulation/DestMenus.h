/// The menu texts that offer the destinations which can act in a preset. Message thread.
///
/// Every item ends in "|"; "-" is a separator and "^" a column break. The caller wraps each text
/// into its sub-menu.
#pragma once

#include "modulation/DestLists.h"

namespace Kivo {

juce::String buildGlobalModDestMenu(const OS_PRESET& preset);

/// Empty when no arpeggiator and no trance gate is on.
juce::String buildArpTgModDestMenu(const OS_PRESET& preset);

juce::String buildOscModDestMenu(const OS_PRESET& preset, int osc);
juce::String buildLayerModDestMenu(const OS_PRESET& preset, int layer, LayerDestOptions options);
juce::String buildFxGroupModDestMenu(const OS_PRESET& preset, int group, GroupDestOptions options);

} // namespace Kivo
