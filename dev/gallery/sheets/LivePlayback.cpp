#include "gallery/sheets/LivePlayback.h"

#include <algorithm>
#include <cmath>

namespace Kivo::gallery {
namespace {

constexpr int paceMs = 10; ///< one block of 441 frames at 44.1 kHz

void raise(std::atomic<float>& peak, float value) {
    float current = peak.load();
    while (value > current && !peak.compare_exchange_weak(current, value)) {
    }
}

} // namespace

LivePlayback::LivePlayback(LumarAudioProcessor& played, std::span<const int> heldNotes,
                           int velocity)
    : processor(played) {
    for (auto* tap : {static_cast<ScopeFifo*>(&spectrum), &trace, &stereo})
        tap->setSize(ScopeFifo::viewSize);
    spectrum.setMode(ScopeFifo::Mode::sum);
    trace.setMode(ScopeFifo::Mode::sum);
    stereo.setMode(ScopeFifo::Mode::stereo);

    processor.setPlayConfigDetails(0, 2, sampleRate, blockSize);
    const auto error = devices.initialiseWithDefaultDevices(0, 2);
    if (error.isEmpty() && devices.getCurrentAudioDevice() != nullptr) {
        devices.addAudioCallback(this);
    } else {
        prepare(sampleRate, blockSize);
        startTimer(paceMs);
    }
    for (const int note : heldNotes)
        processor.keyboardState.noteOn(1, note, float(velocity) / 127.0f);
}

LivePlayback::~LivePlayback() {
    stopTimer();
    devices.removeAudioCallback(this);
}

void LivePlayback::prepare(double rate, int maximumBlock) {
    deviceBlock.setSize(2, maximumBlock);
    processor.prepareToPlay(rate, maximumBlock);
}

void LivePlayback::audioDeviceAboutToStart(juce::AudioIODevice* device) {
    prepare(device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples());
}

void LivePlayback::audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs,
                                                    int numOutputs, int numSamples,
                                                    const juce::AudioIODeviceCallbackContext&) {
    const int frames = std::min(numSamples, deviceBlock.getNumSamples());
    render(deviceBlock, frames);
    for (int channel = 0; channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            std::copy_n(deviceBlock.getReadPointer(std::min(channel, 1)), frames, outputs[channel]);
}

void LivePlayback::render(juce::AudioBuffer<float>& block, int numSamples) {
    // The keyboard reaches the engine through the processor's keyboard state, the wheels through
    // their fields of the preset.
    midi.clear();
    juce::AudioBuffer<float> part(block.getArrayOfWritePointers(), 2, numSamples);
    processor.processBlock(part, midi);

    StereoBlock output(part.getArrayOfWritePointers(), numSamples);
    spectrum.push(output);
    trace.push(output);
    stereo.push(output);
    raise(leftPeak, part.getMagnitude(0, 0, numSamples));
    raise(rightPeak, part.getMagnitude(1, 0, numSamples));
}

std::pair<float, float> LivePlayback::takePeaks() {
    return {leftPeak.exchange(0.0f), rightPeak.exchange(0.0f)};
}

} // namespace Kivo::gallery
