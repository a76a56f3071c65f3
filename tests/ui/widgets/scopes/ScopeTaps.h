/// Taps filled with known signals, as the audio thread fills them, for the displays to read.
#pragma once

#include "dsp/core/taps/SpectrumFifo.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace Kivo::test {

inline constexpr float rate = 44100.0f;

/// Pushes `frames` of left and right, given by sample index.
inline void feed(ScopeFifo& tap, int start, int frames, const std::function<float(int)>& left,
                 const std::function<float(int)>& right = {}) {
    auto l = std::vector<float>(size_t(frames)), r = l;
    for (int i = 0; i < frames; ++i) {
        l[size_t(i)] = left(start + i);
        r[size_t(i)] = right ? right(start + i) : l[size_t(i)];
    }
    tap.push({l, r});
}

inline std::function<float(int)> sine(float hertz, float amplitude = 1.0f) {
    return [=](int n) {
        return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz * float(n) / rate);
    };
}

/// Large enough for the test's blocks.
template <typename Tap = ScopeFifo>
struct TestTap : Tap {
    explicit TestTap(ScopeFifo::Mode mode, int capacity = 8192) {
        this->setSize(capacity);
        this->setMode(mode);
    }
};

} // namespace Kivo::test
