/*
 * Finds a preset's content pack by trying the catalogue's look-ups in turn, from the samples to
 * the caller's hint.
 */
#include "library/catalogue/ExpansionLookup.h"

namespace Kivo {

std::optional<ExpansionInfo> getExpansionInfo(const PresetNameCache& catalogue,
                                              const juce::String& sampleFolder,
                                              const juce::String& presetName,
                                              const juce::String& folderHint) {
    if (auto found = catalogue.findExpansionBySampleFolder(sampleFolder))
        return found;
    // A single matching folder settles the answer, even when no pack is found for it; the hint is
    // then not tried. No match or several matches fall through to the hint.
    if (const auto folders = catalogue.findFoldersOfPreset(presetName); folders.size() == 1)
        return catalogue.findExpansionByPresetFolder(folders[0]);
    if (folderHint.isNotEmpty())
        return catalogue.findExpansionByPresetFolder(folderHint);
    return std::nullopt;
}

} // namespace Kivo
