/// Checks the chunk sizes of a WAV or AIFF file before the audio library reads it. Any thread but
/// the audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// Whether every chunk of a RIFF or AIFF file, its audio aside, ends within the file. The audio
/// library reserves what a chunk's header announces and walks all of it, so one forged size in a
/// file of a few hundred bytes costs gigabytes and minutes. An audio chunk may run past the end, as
/// in a recording that was cut short; a file of another kind passes. Leaves the stream at its
/// start.
bool chunksFitStream(juce::InputStream& stream);

} // namespace Kivo
