/// What the analyses of imported audio share. Any thread but the audio thread.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace OSHelpers::Samples {

/// Called with the done fraction; true asks the work to stop.
using ProgressFunction = std::function<bool(float)>;

} // namespace OSHelpers::Samples

namespace Kivo::analysis {

/// Hann, scaled so that its values add up to its length.
std::vector<float> hannWindow(int size);

/// The largest magnitude over all channels and frames.
float peakOf(const juce::AudioBuffer<float>& audio);

/// A copy at full scale; nothing when the peak lies below `silentPeak`.
std::optional<juce::AudioBuffer<float>> normalisedCopy(const juce::AudioBuffer<float>& audio,
                                                       float silentPeak);

} // namespace Kivo::analysis
