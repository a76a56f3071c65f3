/// The all-passes of both reverb families. Built off the audio thread and used on it.
#pragma once

#include "dsp/effects/reverb/DelayLoop.h"

namespace Kivo::nested {

/// What sits inside a plain all-pass.
struct Empty {
    Empty(int /*capacity*/, float /*gain*/) {}
    void clear() {}
    float process(float x) { return x; }
};

/// The all-pass (g + D) / (1 + g D), where D is a delay followed by `Inner`.
template <typename Inner>
class Element {
public:
    Element(int capacity, float gain) : inner(capacity, gain), loop(capacity), gain(gain) {}

    /// Silences this element's own delay.
    void setDelay(int samples) { loop.setLength(samples); }

    void clear() {
        loop.clear();
        inner.clear();
    }

    float process(float x) {
        float& cell = loop.next();
        const float y = gain * x + inner.process(cell);
        cell = x - gain * y;
        return y;
    }

    [[no_unique_address]] Inner inner;

private:
    DelayLoop loop;
    float gain;
};

using Allpass = Element<Empty>;

} // namespace Kivo::nested
