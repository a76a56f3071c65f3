/// How the presets of one effect unit are named on disk: the extension that each kind of unit
/// saves under, the prefix that tells the insert types apart inside the shared ".lfx" files, and
/// the names that a browser shows for them. Pure functions, for any thread.
#pragma once

#include "model/effects/EffectUnits.h"
#include "model/effects/InsertTypes.h"

#include <juce_core/juce_core.h>

namespace OSHelpers::FX {

/// The unit's kind as a file suffix: its slot id in lower case without digits, spaces as "_"
/// ("insert", "eq", "bucket_delay").
juce::String getPresetSuffix(FXId id);
/// The extension of the unit's presets, without the dot: "lfx" for an insert, else the suffix.
juce::String getPresetExtension(FXId id);
/// What opens the file names of an insert type's presets ("CH "); empty for other units.
juce::String getPresetPrefix(FXId id, Kivo::InsertType type);

/// Whether a file of the effect-preset list belongs to the unit, with the insert type it has now.
/// The whole extension must match, so that the delay does not list ".bucket_delay" files.
bool isPresetOf(FXId id, Kivo::InsertType type, const juce::File& file);

/// The name a browser shows for a file name without its extension, and back.
juce::String toPresetDisplayName(FXId id, Kivo::InsertType type, const juce::String& fileName);
juce::String fromPresetDisplayName(FXId id, Kivo::InsertType type, const juce::String& shown);

} // namespace OSHelpers::FX
