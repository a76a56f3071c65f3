/// Measures a filter's magnitude response from its impulse response: the tail of the response is
/// faded with the falling half of a Hann window, transformed, and referred to the spectrum of a
/// bare impulse, so that each bin reads as the filter's gain in dB. The window and the reference
/// are made once per process; a model may be used by one thread at a time.
#pragma once

#include "dsp/core/FFT.h"

#include <span>
#include <vector>

namespace Kivo {

class FilterResponseModel {
public:
    static constexpr int size = 4096;
    static constexpr int numPoints = size / 2;
    static constexpr float minFrequency = 20.0f, maxFrequency = 20000.0f;
    /// What a bin that holds no finite gain reads as.
    static constexpr float floorDecibels = -60.0f;

    explicit FilterResponseModel(float sampleRate);

    /// Windows `response` (the first `size` samples of an impulse response) in place and writes
    /// the gain of bins 0..numPoints-1 into `gains`.
    void measure(std::span<float> response, std::span<float> gains);

    float getSampleRate() const { return sampleRate; }

    /// The window and the reference level of each bin, shared by every model.
    static std::span<const float> window();
    static std::span<const float> reference();

private:
    RealFFT fft{size};
    std::vector<Complex> spectrum;
    float sampleRate;
};

} // namespace Kivo
