/*
 * Encodes a float buffer as a WAV file in memory and gives back its bytes, or an empty block when
 * JUCE makes no writer for the format or the writing fails.
 */
#include "hosting/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Kivo::hosting {

juce::MemoryBlock wavFileBytes(const juce::AudioBuffer<float>& audio, double rate, int bits,
                               const juce::StringPairArray& metadata) {
    juce::MemoryBlock bytes;
    {
        // The writer completes the file's header when it goes.
        const std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::WavAudioFormat().createWriterFor(new juce::MemoryOutputStream(bytes, false), rate,
                                                   unsigned(audio.getNumChannels()), bits, metadata,
                                                   0));
        if (writer == nullptr ||
            !writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
            return {};
    }
    // The writer owns the stream, which trims the block to the written length when it is
    // destroyed, so the bytes are complete only after the inner scope.
    return bytes;
}

} // namespace Kivo::hosting
