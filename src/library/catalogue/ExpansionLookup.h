/// Finds the content pack that a preset comes from, by its samples, its name or its folder. For any
/// thread but the audio thread.
#pragma once

#include "library/catalogue/PresetNameCache.h"

namespace Kivo {

/// By the sample folder first; then by the one content folder that holds a preset of that name;
/// else by the folder hint, when there is one.
std::optional<ExpansionInfo> getExpansionInfo(const PresetNameCache& catalogue,
                                              const juce::String& sampleFolder,
                                              const juce::String& presetName,
                                              const juce::String& folderHint);

} // namespace Kivo
