/// Writes a rendered preview to its file. For the thread that renders the preview.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Kivo {

/// Encodes two channels at 44.1 kHz in the format of the target's extension (Ogg Vorbis at
/// 160 kbps for ".ogg"), with the comment when there is one. The file is written beside the
/// target and put in its place only when all went well, so a failure leaves the old one. Failures
/// are logged.
bool encodePreviewFile(const juce::AudioBuffer<float>& audio, const juce::File& target,
                       const juce::String& comment);

} // namespace Kivo
