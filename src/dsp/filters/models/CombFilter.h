/// The "comb" layer filters: a short delay with feedback, tuned by the cutoff. Threads as
/// `FilterModule`; construction and a new sample rate allocate.
#pragma once

#include "dsp/core/stages/DelayLine.h"
#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

/// Resonance is the feedback, and drive takes it back again at low cutoffs.
class CFilter_Comb final : public FilterModule {
public:
    /// The feed-forward modes also subtract the input, which cuts notches without any resonance.
    enum class Mode {
        feedbackPositive,
        feedbackNegative,
        feedForwardPositive,
        feedForwardNegative
    };

    CFilter_Comb() { allocateVoices(); }

    void setType(int newMode) override { mode = Mode(newMode); }
    void setSampleRate(float rate) override;
    void tick(int voice) override { voices[size_t(voice)].settings = takeSettings(voice); }
    void process(StereoBlock block, int voice) override;

private:
    struct Voice {
        DelayLine<Stereo> line;
        float delay = 0.0f; ///< samples
        float feedback = 0.0f;
        FilterSettings settings;
        bool primed = false;
    };

    void allocateVoices();
    void clearVoice(int voice) override;

    Mode mode = Mode::feedbackPositive;
    int longestDelay = 0; ///< samples
    std::array<Voice, maxVoices> voices;
};

} // namespace Kivo
