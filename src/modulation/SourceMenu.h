/// The menu of global sources, with the names that a preset gives its macros and effect groups.
/// Message thread.
#pragma once

#include "model/preset/Preset.h"

#include <juce_core/juce_core.h>

namespace Kivo {

/// The items of `modSourceItems`, joined by " | ". Trim an item before showing it or passing it
/// to `getModSourceNumber`.
juce::String buildModSourceMenu(const OS_PRESET& preset);

/// One item of that menu, with the blanks around it; empty for a number that has none.
juce::String getModSourceMenuItem(const OS_PRESET& preset, int number);

} // namespace Kivo
