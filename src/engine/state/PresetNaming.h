/// Completes the names of a preset that has just been loaded. The caller holds the state mutex.
#pragma once

#include "engine/services/LibraryLink.h"
#include "model/preset/PresetSections.h"

#include <juce_core/juce_core.h>

namespace Kivo {

/// Files the preset under the expansion that its samples come from, or that lists it. False when
/// the library knows of none.
bool nameAfterExpansion(PROPERTIES_PRESET& properties, const juce::String& sampleFolder,
                        const juce::String& title, const juce::String& folderHint,
                        const LibraryLink& library);

/// The preset's name from its file's: the file name, with the category code of an unknown one
/// when it starts with none.
void nameAfterFileName(PROPERTIES_PRESET& properties, const juce::File& file);

/// The file's name wins over the stored one, and its folder fills in where the preset belongs.
void nameAfterFile(PROPERTIES_PRESET& properties, const juce::File& file,
                   const juce::String& sampleFolder, const LibraryLink& library);

} // namespace Kivo
