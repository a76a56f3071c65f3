/// Makes a user wavetable of one audio file: a set named "&" and the file's name, holding the file
/// as one looped zone. For the message thread.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>

class SampleEditorEngine;

namespace OSHelpers::Samples {

/// Empties the set, makes it the new wavetable set and returns the name by which an oscillator
/// plays it ("User Samples/&Name"). A failure takes away all that the call made and leaves the set
/// empty.
Kivo::Result<juce::String> importWavetable(SampleEditorEngine& set, const juce::File& audioFile);

} // namespace OSHelpers::Samples
