/// The "quality" layer filters: cascades of oversampled, saturating state-variable stages. Threads
/// as `FilterModule`.
#pragma once

#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

/// Twelve modes: each `FilterResponse` with one, two and four stages. Any other passes the audio.
class CFilter_Multimode final : public FilterModule {
public:
    void setType(int newMode) override { mode = newMode; }
    void process(StereoBlock block, int voice) override;

    struct Stage {
        Stereo low, band;
    };

    struct Coefficients {
        float tuning = 0.0f;
        float damping = 0.0f;      ///< what the resonance control asks for
        float dampingLimit = 0.0f; ///< what keeps a stage stable at this tuning
        float saturation = 0.0f;
    };

    struct Voice {
        std::array<Stage, 4> stages{};
        Coefficients coefficients; ///< as the last block left them
        bool primed = false;
    };

private:
    void clearVoice(int voice) override { voices[size_t(voice)] = {}; }

    int mode = 1; ///< the two-stage low-pass
    std::array<Voice, maxVoices> voices{};
};

} // namespace Kivo
