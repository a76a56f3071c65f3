/// The one-pole tone filter of the analog-modelled flanger and chorus. Any thread.
#pragma once

#include "dsp/core/Maths.h"

namespace Kivo {

/// state = a x state + 2 b x input: the bilinear image of an analog pole, its frequency a
/// ten-octave control.
struct TonePole {
    float a = 0.0f, b = 0.0f;

    static TonePole at(float control, float sampleRate) {
        const float w = twoPi * tenOctavesToHz(control);
        const float scale = 3.0f * sampleRate;
        return {(scale - w) / (scale + w), w / (scale + w)};
    }

    template <typename T>
    T lowPass(T& state, T input) const {
        return state = state * a + input * (2.0f * b);
    }
};

} // namespace Kivo
