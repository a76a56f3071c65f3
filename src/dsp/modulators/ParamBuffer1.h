/// Holds one source value for routes to read, the same for every voice. Audio thread.
#pragma once

#include "dsp/core/IDSPModule.h"

class ParamBuffer1 final : public Kivo::IDSPModule {
public:
    void set(float newUnipolar, float newBipolar) {
        unipolar = newUnipolar;
        bipolar = newBipolar;
    }

    /// An LFO's output, -1..1, at a depth of 0..1.
    void setFromLfo(float output, float depth) {
        set((0.5f * output + 0.5f) * depth, output * depth);
    }

    void reset() override { set(0.0f, 0.0f); }
    float getOutput(int) const override { return unipolar; }
    float getBipolarOutput(int) const override { return bipolar; }

private:
    float unipolar = 0.0f, bipolar = 0.0f;
};
