/// How sample categories are shown: by the name of the content pack whose samples they are. For
/// the message thread.
#pragma once

#include <juce_core/juce_core.h>

namespace OSHelpers::Samples {

/// The name of the content pack whose sample folder the category is, else the category itself.
juce::String getSampleDisplayName(const juce::String& category);
/// The way back: the sample folder of the pack of that name, else the text itself.
juce::String getExpansionSampleFolder(const juce::String& displayName);

} // namespace OSHelpers::Samples
