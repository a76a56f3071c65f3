// Plays a processor through the default audio device, or else renders it at the pace of the clock,
// and hands its output to the taps that the gallery's live displays read. Built and destroyed on
// the message thread; the device's thread renders.
#pragma once

#include "dsp/core/taps/SpectrumFifo.h"
#include "engine/LumarAudioProcessor.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <span>

namespace Kivo::gallery {

class LivePlayback : private juce::Timer, private juce::AudioIODeviceCallback {
public:
    static constexpr int blockSize = 441;
    static constexpr double sampleRate = 44100.0;

    /// Holds the notes until it is destroyed.
    LivePlayback(LumarAudioProcessor& processor, std::span<const int> heldNotes, int velocity);
    ~LivePlayback() override;

    /// The louder sample of each channel since the last call. Message thread.
    std::pair<float, float> takePeaks();

    SpectrumFifo spectrum;
    ScopeFifo trace, stereo;

private:
    void timerCallback() override { render(paced, paced.getNumSamples()); }
    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs,
                                          int numOutputs, int numSamples,
                                          const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override {}

    void prepare(double rate, int maximumBlock);
    void render(juce::AudioBuffer<float>& block, int numSamples);

    LumarAudioProcessor& processor;
    juce::AudioDeviceManager devices;
    juce::AudioBuffer<float> paced{2, blockSize}, deviceBlock;
    juce::MidiBuffer midi;
    std::atomic<float> leftPeak = 0.0f, rightPeak = 0.0f;
};

} // namespace Kivo::gallery
