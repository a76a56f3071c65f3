/// What an audio file's name and metadata say about how to play it: its root key and its sustain
/// loop. Any thread but the audio thread.
#pragma once

#include "samples/analysis/LoopFinder.h"

#include <juce_core/juce_core.h>

namespace OSHelpers::Samples {

/// The first token of the name that is exactly a note with its octave, middle C being C4: the
/// names Piano_C3, Strings Db4 and Lead [G9] give 48, 61 and 127. -1 when none is.
int rootNoteFromName(const juce::String& nameWithoutExtension);

/// The unity note that the file states, when it lies within 0..127, else the note of its name.
int rootNoteFromFile(const juce::File& file);

/// The loop that a WAV file's sample chunk or the markers of an AIFF file's sustain loop give,
/// inside the file, whatever its number of channels; none when it has none.
LoopPoints readLoopMetadata(const juce::File& file);

} // namespace OSHelpers::Samples
