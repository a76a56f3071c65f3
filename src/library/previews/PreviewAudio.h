/// The audio steps of a preview: playing the clip through a private processor, then trimming,
/// levelling and fading what came out. For the thread that renders the preview.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {

/// Runs the prepared processor for the preview's 5 s in blocks of 256 samples, with the events
/// in their blocks. The result has two channels.
juce::AudioBuffer<float> playPreview(juce::AudioProcessor& processor,
                                     const juce::MidiBuffer& events);

/// Cuts the tail 100 ms after the last sample above -60 dBFS, levels the rest to -19 LUFS unless
/// it measures below -60 LUFS, and fades out its last 300 ms.
void finishPreview(juce::AudioBuffer<float>& audio);

} // namespace Kivo
