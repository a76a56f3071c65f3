/// A delay line whose length a sine sweeps: a turntable's wow. Audio thread; its owner hands it
/// the memory.
#pragma once

#include "dsp/core/StereoBlock.h"

#include <span>

namespace Kivo::DSP::FX {

class CVibrato {
public:
    /// Two channels, each one slot longer than the delay reaches.
    static constexpr int lineLength = 65538;
    static constexpr int wrapAt = 65535;

    /// Null spans pass nothing: the owner must give lines before the first sample.
    void setLines(std::span<float> left, std::span<float> right);
    void clear();

    /// Radians per sample of the sweep.
    void setSpeed(float radiansPerSample) { k = radiansPerSample; }
    void setDepths(float first, float second) {
        depth1.target = first;
        depth2.target = second;
    }

    Stereo processSample(Stereo x);

private:
    struct Depth {
        float current = 0.0f, target = 0.0f;
    };

    std::span<float> left, right;
    int write = 1;
    float delay = 0.0f;
    float sine = 0.0f, cosine = 1.0f, k = 0.0f;
    Depth depth1{1.0f, 1.0f}, depth2;
};

} // namespace Kivo::DSP::FX
