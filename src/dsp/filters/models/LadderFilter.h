/// The "ladder" layer filters: four zero-delay-feedback one-poles behind a saturating input.
/// Threads as `FilterModule`.
#pragma once

#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

/// One voice of the ladder.
class QuenMoogKernel {
public:
    /// The next block starts from rest, with its controls where they belong.
    void reset() { resetPending = true; }
    void process(StereoBlock block, FilterSettings settings, bool highPass, float sampleRate);

private:
    static constexpr size_t numStages = 4;

    /// What follows from the settings. All of it glides.
    struct Controls {
        float stageGain = 0.0f;
        std::array<float, numStages> stateWeights{}; ///< each state's share in the next output
        float feedback = 0.0f;                       ///< self-oscillation starts at 4
        float inputScale = 0.0f;
        float normaliser = 0.0f; ///< solves the feedback loop
        float cutoff = 0.0f;     ///< a share of the sample rate
        float compensation = 0.0f;

        void glideTo(const Controls& target);
    };

    Controls design(FilterSettings settings, float sampleRate) const;
    template <bool highPass>
    void run(StereoBlock block, Controls target);

    Controls controls;
    std::array<Stereo, numStages> states{};
    float lastFeedback = 0.4f; ///< the normaliser lags one block behind the resonance
    bool resetPending = true;
};

class CFilter_QuenMoog final : public FilterModule {
public:
    enum class Mode { lowPass, highPass };

    /// Another type brings all voices to rest; one that is not a mode keeps the mode in force.
    void setType(int newType) override;
    void process(StereoBlock block, int voice) override;

private:
    void clearVoice(int voice) override { kernels[size_t(voice)].reset(); }

    static constexpr int noType = 2;

    int type = noType; ///< as last set
    Mode mode = Mode::lowPass;
    std::array<QuenMoogKernel, maxVoices> kernels;
};

} // namespace Kivo
