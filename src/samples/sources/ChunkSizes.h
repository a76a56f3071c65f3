/// Checks the chunks of a WAV or AIFF file before the audio library reads it. Any thread but the
/// audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// Whether every chunk of a RIFF or AIFF file, its audio aside, ends within the file. The audio
/// library reserves what a chunk's header announces and walks all of it, so one forged size in a
/// file of a few hundred bytes costs gigabytes and minutes. An audio chunk may run past the end, as
/// in a recording that was cut short. Likewise the markers and comments of an AIFF file must fit
/// their chunk. A file of another kind passes. Leaves the stream at its start.
bool chunksFitStream(juce::InputStream& stream);

/// The file as the audio library should see it: the chunks of a RIFF file that it would parse as
/// XML ("axml", "iXML") are named "JUNK", so that it skips them. Nothing here reads them, and the
/// library's parser reads past the end of some malformed ones. Other files pass unchanged; null
/// stays null.
std::unique_ptr<juce::InputStream> withoutXmlChunks(std::unique_ptr<juce::InputStream> file);

} // namespace Kivo
