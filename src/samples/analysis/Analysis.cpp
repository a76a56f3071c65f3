/*
 * Supplies a window and level helpers for audio analysis; normalisedCopy measures with peakOf and
 * divides by the result.
 */
#include "samples/analysis/Analysis.h"

namespace Kivo::analysis {

std::vector<float> hannWindow(int size) {
    std::vector<float> window(size_t(std::max(size, 0)));
    // The formula below would divide by zero for a single value.
    if (size == 1)
        window[0] = 1.0f;
    double sum = 0.0;
    for (int i = 0; size > 1 && i < size; ++i) {
        window[size_t(i)] =
            float(0.5 - 0.5 * std::cos(2.0 * juce::MathConstants<double>::pi * i / (size - 1)));
        sum += window[size_t(i)];
    }
    // A size of 5 gives 0, 0.5, 1, 0.5, 0 with the sum 2, and scaling by 5/2 makes the sum 5. For
    // size 2 both values are 0, so there is nothing to scale.
    if (sum > 0.0)
        for (float& value : window)
            value = float(value * size / sum);
    return window;
}

float peakOf(const juce::AudioBuffer<float>& audio) {
    float peak = 0.0f;
    if (!audio.hasBeenCleared())
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            peak = std::max(peak, audio.getMagnitude(channel, 0, audio.getNumSamples()));
    return peak;
}

std::optional<juce::AudioBuffer<float>> normalisedCopy(const juce::AudioBuffer<float>& audio,
                                                       float silentPeak) {
    const float peak = peakOf(audio);
    // Written as a negation so that a peak that is not a number is refused too. silentPeak must be
    // above zero, since the peak becomes a divisor.
    if (!(peak >= silentPeak))
        return std::nullopt;
    // A copy made by the copy constructor of a buffer that refers to another's data shares that
    // data; this one owns its own.
    juce::AudioBuffer<float> copy(audio.getNumChannels(), audio.getNumSamples());
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        copy.copyFrom(channel, 0, audio.getReadPointer(channel), audio.getNumSamples(),
                      1.0f / peak);
    return copy;
}

} // namespace Kivo::analysis
