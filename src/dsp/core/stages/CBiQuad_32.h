/// A low- or high-pass that cross-fades to each new setting instead of clicking. Audio thread, or
/// another one under the engine lock.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/core/stages/Biquad.h"

#include <span>

namespace Kivo {

/// Passes its input until it is given a setting.
class CBiQuad_32 {
public:
    /// Takes effect with the next setting.
    void setSampleRate(float rate) { sampleRate = rate; }
    void setLowPass(float hz, float inverseQ);
    void setHighPass(float hz, float inverseQ);

    /// Forgets the signal; a pending cross-fade still happens.
    void reset();

    /// `output` is as long as `input` and may be the same buffer.
    void process(std::span<const float> input, std::span<float> output);

private:
    /// Direct form I: its state is the signal itself, so that new coefficients go on from where
    /// the sound is. The state of direct form II is scaled by the old poles, and a low cutoff
    /// leaves it hundreds of times louder than the signal, which new coefficients then hear.
    struct Section {
        BiquadCoefficients coefficients;
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

        void run(std::span<const float> input, float* output);
    };

    float warp(float hz) const;
    void change(float k, float inverseQ, float outerZeroGain, float middleZeroGain);

    float sampleRate = referenceRate;
    Section current;
    Section lastHeard;
    bool changePending = false;
};

} // namespace Kivo
