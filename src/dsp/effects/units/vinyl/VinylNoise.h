/// The synthetic surface noise of the vinyl simulator: white, pink or brown, blended by one
/// control. Audio thread; `prepare` runs wherever the sample rate changes.
#pragma once

#include "dsp/core/StereoBlock.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>

namespace Kivo::libFX {

class VinylNoise {
public:
    /// Seeds itself from the engine's shared random numbers.
    VinylNoise();

    /// Clears the filters.
    void prepare(float sampleRate);
    /// Once a block: 0 is white noise above 1 kHz, 0.5 pink, 1 brown below 50 Hz.
    void setColour(float type);
    /// Adds the noise times `gain` to each frame.
    void addTo(std::span<Stereo> wet, float gain);

private:
    struct Channel {
        float brown = 0.0f, lowPassed = 0.0f;
        std::array<float, 7> pink{};
    };

    float white();
    float next(Channel& channel);

    uint32_t state = 0, multiplier = 1;
    float rate = referenceRate;
    float pinkWeight = 0.0f, whiteWeight = 1.0f, brownWeight = 0.0f;
    float brownPole = 0.0f, whitePole = 0.0f;
    std::array<Channel, 2> channels;
    juce::dsp::LinkwitzRileyFilter<float> offsetCut;
};

} // namespace Kivo::libFX
