/// The core of the insert "analog phaser": up to 16 first-order all-pass stages per channel, swept
/// by a triangle between two frequencies, with feedback and an optional input low-pass. Audio
/// thread.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/core/stages/Biquad.h"

#include <array>

namespace Kivo {

/// Each parameter is given in its own unit; the core keeps it within its range.
enum class AAPhaserCoreParam {
    dry,
    wet,
    cutoffHz, ///< of the input low-pass; 20 kHz and above switch it off
    stages,
    lowHz,
    highHz,
    feedback,
    rateHz,
    stereoPhase, ///< degrees
    count
};

class CAAPh_Kivo {
public:
    using Param = AAPhaserCoreParam;

    explicit CAAPh_Kivo(float sampleRate);

    void setSampleRate(float rate);
    float getSampleRate() const { return sampleRate; }
    /// Clears the memory and starts the sweep again, with every glide at its target.
    void reset();

    void setParameter(Param name, float value);
    float getParameter(Param name) const;

    void process(StereoBlock block);

private:
    /// A glide that moves once per control tick.
    struct TickSmoother {
        float target = 0.0f, value = 0.0f;
        void next(float keep) { value = (1.0f - keep) * target + keep * value; }
        void snap() { value = target; }
    };

    struct Stage {
        float coefficient = 0.0f, state = 0.0f;
        float process(float u) {
            const float y = state - coefficient * u;
            state = coefficient * y + u;
            return y;
        }
    };

    struct Channel {
        std::array<Stage, 16> stages;
        std::array<BiquadState<float>, 2> lowPass;
        float feedback = 0.0f; ///< the chain's last output
    };

    void tick();
    void advanceSweep();
    void tuneStages(Channel& channel, float position);
    void designLowPass();
    float normalised(float hertz) const;
    float processChannel(Channel& channel, float x);

    float sampleRate = referenceRate;
    int countdown = 0;  ///< samples to the next tick
    int tickLength = 0; ///< samples
    float keep = 0.0f;  ///< share of its value that a glide keeps per tick

    int stageCount = 4;
    bool lowPassOn = false;
    float appliedCutoff = -1.0f; ///< Hz of the current low-pass design; -1 asks for one
    std::array<BiquadCoefficients, 2> lowPassSections;

    float phaseLeft = 0.0f, phaseRight = 0.0f; ///< 0..1 along the sweep
    float direction = 1.0f;

    /// The targets are the values set, or those derived from them.
    TickSmoother dry, wet, feedback, stereoPhase, lowNorm, highNorm, cutoffHz, rateHz, rateOn;
    float lowHz = 300.0f, highHz = 3000.0f;

    Channel left, right;
};

} // namespace Kivo
