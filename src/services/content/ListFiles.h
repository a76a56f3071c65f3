/// Reads the line-based lists that come with the content or that the user keeps. For any thread but
/// the audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// The lines that are not blank, whatever ends them. A missing file has none; nor has one that
/// cannot be read, which is logged.
juce::StringArray readListFile(const juce::File& file);

/// Splits at each comma outside double quotes. The quotes stay in the fields.
juce::StringArray splitFields(const juce::String& line);

} // namespace Kivo
