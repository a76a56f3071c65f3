/// The bytes of a WAV file, for the developer programs that write what they render or make. Any
/// thread.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace Kivo::hosting {

/// `audio` at `rate` in samples of `bits` (16, 24, or 32 for floating point), with the metadata
/// that JUCE's WAV writer knows (a root key, loops); empty when it cannot be written so.
juce::MemoryBlock wavFileBytes(const juce::AudioBuffer<float>& audio, double rate, int bits,
                               const juce::StringPairArray& metadata = {});

} // namespace Kivo::hosting
