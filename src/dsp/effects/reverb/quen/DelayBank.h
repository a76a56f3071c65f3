/// The tank of the Quen reverbs: a feedback network of sixteen slowly swept delay lines. Built off
/// the audio thread and used on it.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/stages/DelayLine.h"

namespace Kivo::fx {

/// Two banks of eight lines, heard left and right. Each is mixed by a Hadamard matrix, and every
/// other line of the result crosses to the other bank.
class DelayBank {
public:
    static constexpr size_t linesPerBank = 8;
    static constexpr size_t numLines = 2 * linesPerBank;

    explicit DelayBank(int longestDelay);

    /// The left bank, then the right one. Each is longer than a block and the sweep together.
    void setDelays(const std::array<int, numLines>& samples);
    /// A pass through the network multiplies the level by sqrt(2) times this.
    void setFeedback(float gain) { feedback.target = gain; }
    /// The pole of the low-pass in half of the lines.
    void setDamping(float pole) { damping.target = pole; }
    /// In samples, either way.
    void setSweepDepth(float samples) { sweepDepth = samples; }

    void clear();
    void process(StereoBlock block);

private:
    static constexpr size_t dampedPerBank = 4;
    static constexpr float settingsGlide = 1.0f / 64.0f;

    /// No line is shorter than a block, so the network is worked through a stage at a time.
    using Signals = std::array<std::array<float, maxSubBlock>, numLines>;

    struct Line {
        DelayLine<> memory;
        int delay = 0;
        float sweep = 0.0f; ///< samples
        float damped = 0.0f;
    };

    void read(Signals& signals, size_t numFrames);
    void mix(Signals& signals, StereoBlock inputAndOutput);
    void damp(Signals& signals, size_t numFrames);

    std::array<Line, numLines> lines;
    Smoother feedback{.step = settingsGlide}, damping{.step = settingsGlide};
    float sweepDepth = 0.0f;
    float sweepPhase = 0.0f; ///< cycles
};

} // namespace Kivo::fx
