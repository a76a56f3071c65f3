/// The small stages of the particle echo: its random numbers, the grains' record, the feedback
/// filter and the slow chorus. Audio thread, except where a member says otherwise.
#pragma once

#include "dsp/core/Maths.h"
#include "dsp/core/StereoBlock.h"

#include <cstdint>
#include <vector>

namespace Kivo::fx {

/// A xorshift generator, one per instance so that instances on different threads never share it.
class GrainRandom {
public:
    /// 0..1
    float unipolar() { return float(scrambled() >> 9) * 0x1p-23f; }
    /// -1..1
    float bipolar() { return float(scrambled() >> 9) * 0x1p-22f - 1.0f; }
    float between(float low, float high) { return low + (high - low) * unipolar(); }
    /// 0..count - 1
    int index(int count) { return int(scrambled() % uint32_t(count)); }

private:
    uint32_t scrambled() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state * 0x5F356495u;
    }

    uint32_t state = 0x0EBAC762u;
};

/// One particle: a windowed stretch of the history, read backwards.
struct Grain {
    float lifetime = 0.0f; ///< seconds
    float speed = 1.0f;    ///< a whole number of octaves
    float pan = 0.0f;      ///< -1..1
    float age = 0.0f;      ///< seconds times the speed
    float start = 0.0f;    ///< how far back it starts, in seconds
    float wobbleSine = 0.0f, wobbleCosine = 1.0f;
};

/// A trapezoidal state-variable filter, for a float.
class TrapezoidalFilter {
public:
    struct Outputs {
        float low, high;
    };

    /// `cycles` is the cutoff over the sample rate.
    void tune(float cycles, float resonance);
    void reset() { state1 = state2 = 0.0f; }
    Outputs process(float x);

private:
    float damping = 2.0f;
    float a1 = 1.0f, a2 = 0.0f, a3 = 0.0f;
    float state1 = 0.0f, state2 = 0.0f;
};

/// A short modulated delay for each channel that makes the grains' pitch waver.
class MotionChorus {
public:
    /// Under the engine lock; throws when there is no memory.
    void setup(float sampleRate);
    void release();
    void clear();

    /// Once a block, from the 0..1 control.
    void set(float motion);
    Stereo process(Stereo x);

private:
    struct Line {
        std::vector<float> data;
        int write = 0;
        double phase = 0.0;
        float smoothed = 0.0f;
    };
    float processLine(Line& line, float x);

    Line left, right;
    float rate = referenceRate;
    float lfoHz = 0.05f, shortestMs = 0.0f, longestMs = 1.0f, feedback = 0.5f, depth = 0.0f;
    float smoothing = 0.0f; ///< the pole of the low-pass after the lines
};

} // namespace Kivo::fx
