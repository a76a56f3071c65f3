/// Cuts a recording of separate hits or notes into one region per sound: where it gets loud, back
/// to the start of that sound's first cycle, and on until its spectral loudness has died away. Any
/// thread but the audio thread.
#pragma once

#include "samples/analysis/Analysis.h"

namespace OSHelpers::Samples {

/// Frames of the analysed audio; the end is the frame after the last one.
struct SliceRegion {
    uint32_t start = 0, end = 0;
    bool operator==(const SliceRegion&) const = default;
};

/// Regions in ascending order that do not overlap, each starting and ending on an upward zero
/// crossing of the first channel. The sensitivities run from 0 to 1: a higher start sensitivity
/// lets a start walk back through quieter cycles, a higher end sensitivity lets a region ring on
/// longer. A stop leaves the regions found so far. The done fraction that `progress` hears rises
/// from 0 to 1 and never falls.
std::vector<SliceRegion> findSlices(const juce::AudioBuffer<float>& audio, int sampleRate,
                                    const ProgressFunction& progress, float startSensitivity,
                                    float endSensitivity);

/// The curve smoothed by a Gaussian kernel whose outermost taps lie at three sigma. Each value is
/// the mean of the weighted neighbours that exist, and the first value of the curve never counts.
std::vector<float> smoothGaussian(std::span<const float> curve, int width, float sigma);
std::vector<float> makeGaussianKernel(int width, float sigma);

} // namespace OSHelpers::Samples
