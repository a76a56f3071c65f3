/*
 * Translates between a sample folder and the name of its pack by lookups in the shared preset name
 * cache.
 */
#include "ui/parts/oscillators/browser/SampleNames.h"

#include "library/catalogue/PresetNameCache.h"

namespace OSHelpers::Samples {

juce::String getSampleDisplayName(const juce::String& category) {
    const auto expansion =
        Kivo::PresetNameCache::getInstance()->findExpansionBySampleFolder(category);
    // An empty name counts as no match, so the caller does not get a blank label for a category
    // that has text.
    return expansion && expansion->name.isNotEmpty() ? expansion->name : category;
}

juce::String getExpansionSampleFolder(const juce::String& displayName) {
    const auto expansion = Kivo::PresetNameCache::getInstance()->findExpansionByName(displayName);
    return expansion && expansion->sampleFolder.isNotEmpty() ? expansion->sampleFolder
                                                             : displayName;
}

} // namespace OSHelpers::Samples
