/*
 * Plays timed events through a prepared processor into a buffer of fixed length, then trims,
 * levels and fades that buffer in place. The order of the finishing steps matters: loudness is
 * measured after the trim, so the cut tail has no part in it, and before the fade, so the fade
 * does not raise the gain. Nothing is kept between calls.
 */
#include "library/previews/PreviewAudio.h"

#include "library/previews/PreviewClips.h"
#include "library/previews/loudness/LoudnessMeter.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr float audibleLevel = 1e-3f;      // -60 dBFS
constexpr int tailSamples = 4410;          // 100 ms kept after the last audible sample
constexpr float targetLoudness = -19.0f;   // LUFS
constexpr float quietestLevelled = -60.0f; // LUFS; quieter previews stay as rendered
constexpr float silentGain = -100.0f;      // dB: a gain this low mutes
constexpr int fadeSamples = 13230;         // 300 ms
// Must not fall below fadeSamples, because the fade starts at length - fadeSamples and would
// otherwise begin before the buffer.
constexpr int shortestFaded = 26462;
constexpr int meterHint = 10; // sub-blocks per second

/// A view of part of a buffer, sharing its samples.
juce::AudioBuffer<float> slice(juce::AudioBuffer<float>& audio, int start, int length) {
    // The view is valid only until the buffer is resized or destroyed.
    return {audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length};
}

/// The integrated loudness in LUFS, with silent blocks left out of its range.
float measureLoudness(juce::AudioBuffer<float>& audio) {
    // A new meter for each call, so no earlier preview enters the result. Blocks never exceed the
    // size given to prepare; the last may be shorter.
    LoudnessMeter meter;
    meter.prepare(PreviewFormat::numChannels, PreviewFormat::blockSize, meterHint,
                  PreviewFormat::sampleRate);
    meter.setActive(true);
    for (int start = 0; start < audio.getNumSamples(); start += PreviewFormat::blockSize)
        meter.process(
            slice(audio, start, std::min(PreviewFormat::blockSize, audio.getNumSamples() - start)));
    return meter.getIntegratedLoudness();
}

} // namespace

juce::AudioBuffer<float> playPreview(juce::AudioProcessor& processor,
                                     const juce::MidiBuffer& events) {
    // JUCE processes in place, so the buffer needs room for the larger of the input and output
    // counts: 2 inputs and 4 outputs need 4 channels.
    const int numChannels =
        std::max({PreviewFormat::numChannels, processor.getTotalNumInputChannels(),
                  processor.getTotalNumOutputChannels()});
    juce::AudioBuffer<float> scratch(numChannels, PreviewFormat::blockSize);
    scratch.clear();
    juce::MidiBuffer noEvents;
    // One silent block without events goes through first, and its output is discarded, so the
    // recording starts with the second block.
    processor.processBlock(scratch, noEvents);

    juce::AudioBuffer<float> output(numChannels, PreviewFormat::length);
    output.clear();
    for (int start = 0; start < PreviewFormat::length; start += PreviewFormat::blockSize) {
        // 220500 samples make 861 full blocks and a last one of 84.
        const int length = std::min(PreviewFormat::blockSize, PreviewFormat::length - start);
        juce::MidiBuffer due;
        // Event times become relative to the block: an event at 300 falls in the block starting at
        // 256 and is passed on at 44.
        due.addEvents(events, start, length, -start);
        auto block = slice(output, start, length);
        processor.processBlock(block, due);
    }
    // Keeps the samples and drops the channels after the second.
    output.setSize(PreviewFormat::numChannels, PreviewFormat::length, true);
    return output;
}

void finishPreview(juce::AudioBuffer<float>& audio) {
    int lastAudible = -1;
    const float* left = audio.getReadPointer(0);
    // A mono buffer has its only channel read twice.
    const float* right = audio.getReadPointer(std::min(1, audio.getNumChannels() - 1));
    for (int i = audio.getNumSamples(); --i >= 0;) {
        if (std::max(std::abs(left[i]), std::abs(right[i])) > audibleLevel) {
            lastAudible = i;
            break;
        }
    }
    // With the last audible sample at 100000, 104410 samples remain; at 219000 all 220500 do. A
    // buffer with nothing audible keeps its length.
    if (lastAudible >= 0)
        audio.setSize(audio.getNumChannels(),
                      std::min(audio.getNumSamples(), lastAudible + tailSamples), true);

    const float loudness = measureLoudness(audio);
    if (loudness >= quietestLevelled) {
        // At -25 LUFS the gain is 6 dB, a factor of about 2.
        const float decibels = targetLoudness - loudness;
        audio.applyGain(decibels > silentGain ? std::pow(10.0f, decibels / 20.0f) : 0.0f);
    }

    const int length = audio.getNumSamples();
    if (length < shortestFaded)
        return;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel) {
        float* tail = audio.getWritePointer(channel, length - fadeSamples);
        // The factor falls in a straight line from 1 to 1/13230 at the last sample.
        for (int k = 0; k < fadeSamples; ++k)
            tail[k] *= 1.0f - static_cast<float>(k) / fadeSamples;
    }
}

} // namespace Kivo
