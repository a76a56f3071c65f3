/// A short swept delay per channel, whose output returns, dulled and inverted, on the other side.
/// Built off the audio thread and used on it, at the reference rate.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/stages/EffectLfo.h"

namespace Kivo {

/// The output has no dry part.
class CStereoModDelay_32 {
public:
    explicit CStereoModDelay_32(int longestFeedbackDelay);

    /// How many samples the other side's output takes to arrive on each side.
    void setFeedbackDelays(int leftSamples, int rightSamples);
    /// Each side passes on as much as survives its own feedback delay.
    void setFeedbackDecay(double gainPerSample);
    /// 0 leaves the feedback bright; a larger pole makes it darker and quieter.
    void setDamping(float pole);
    /// Each delay swings between 1 and 1 + `samples`.
    void setSweep(Stereo hz, Stereo samples);

    void clear();
    void process(StereoBlock block);

private:
    static constexpr int longestSweep = 250; ///< samples

    struct Side {
        explicit Side(int longestFeedbackDelay) : returning(longestFeedbackDelay) {}

        void setSweep(float hz, float samples);
        float process(float x);

        DelayLine<> swept{longestSweep}, returning;
        QuadratureOscillator lfo{.lead = 1.0f, .lag = 0.0f};
        float depth = 0.0f; ///< samples either way
        int feedbackDelay = 1;
    };

    Side left, right;
    Stereo feedbackGain, damped;
    float dampingInput = 1.0f, dampingMemory = 0.0f;
};

} // namespace Kivo
